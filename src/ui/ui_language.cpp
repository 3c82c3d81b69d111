#include "ui/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace nubiro {

namespace {

// The program's translations, built from src/ui/translations and kept in its resources.
const QString ProgramTranslations = QStringLiteral(":/i18n");

}  // namespace

UiLanguage ChooseUiLanguage(const QStringList& uiLanguages) {
    for (const QString& wanted : uiLanguages) {
        const QLocale::Language language = QLocale(wanted).language();
        if (language == QLocale::Japanese) return UiLanguage::Japanese;
        if (language == QLocale::English) return UiLanguage::English;
    }
    return UiLanguage::English;
}

UiLanguage DesktopLanguage() { return ChooseUiLanguage(QLocale::system().uiLanguages()); }

UiTranslations::UiTranslations(UiLanguage language) {
    const QLocale::Language qtLanguage =
        language == UiLanguage::Japanese ? QLocale::Japanese : QLocale::English;
    // The desktop's region stays: an English window on a French desktop keeps French dates.
    const QLocale locale(qtLanguage, QLocale::system().territory());
    QLocale::setDefault(locale);
    // The texts are written in Japanese: only other languages need the program's translation.
    if (language != UiLanguage::Japanese) {
        Install(locale, QStringLiteral("nubiro-flash"), ProgramTranslations);
    }
    Install(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

UiTranslations::~UiTranslations() {
    for (const auto& translator : installed_) QCoreApplication::removeTranslator(translator.get());
    QLocale::setDefault(previousLocale_);
}

void UiTranslations::Install(const QLocale& locale, const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) return;
    QCoreApplication::installTranslator(translator.get());
    installed_.push_back(std::move(translator));
}

}  // namespace nubiro
