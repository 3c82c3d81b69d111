// The window's language, chosen from the desktop's: Japanese, the language the program's texts
// are written in, or English for every other desktop.
#pragma once

#include <QLocale>
#include <QStringList>
#include <memory>
#include <vector>

class QTranslator;

namespace nubiro {

enum class UiLanguage { Japanese, English };

// uiLanguages: the desktop's languages, most wanted first, as QLocale::uiLanguages() gives them
// ("ja-JP", "en-GB", "fr"). The first of them the program speaks wins; English when none.
UiLanguage ChooseUiLanguage(const QStringList& uiLanguages);

// The language for this desktop: ChooseUiLanguage of the system locale's languages.
UiLanguage DesktopLanguage();

// While it lives, the program's texts and the toolkit's own (its dialogs' buttons and labels,
// where Qt's translations are installed) are in the language, so that every dialog is in one
// language; dates and numbers follow the language too, in the desktop's region. Needs the
// application object.
class UiTranslations {
  public:
    explicit UiTranslations(UiLanguage language);
    ~UiTranslations();
    UiTranslations(const UiTranslations&) = delete;
    UiTranslations& operator=(const UiTranslations&) = delete;

  private:
    void Install(const QLocale& locale, const QString& name, const QString& folder);

    QLocale previousLocale_;
    std::vector<std::unique_ptr<QTranslator>> installed_;
};

}  // namespace nubiro
