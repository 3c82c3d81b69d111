// The window's languages: every text the program writes in Japanese has a finished English
// translation that keeps its placeholders, line breaks and access key; the English window and
// its dialogs show no Japanese; the desktop's languages choose the window's, and the toolkit's
// own texts follow.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <set>

#include "japanese_text.h"
#include "ui/app_settings.h"
#include "ui/form2.h"
#include "ui/frm_about.h"
#include "ui/ui_language.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

// One message of lupdate's XML. The comment tells apart equal source texts within a context; it
// stays empty where the message has none, and the lookup then passes a null pointer instead.
struct SourceText {
    QString context;
    QString source;
    QString comment;
};

// An element's text, where lupdate writes a carriage return as <byte value="xd"/>.
QString TextOf(QXmlStreamReader& xml) {
    QString text;
    // The reader already stands inside the element, so depth starts at 1 and the loop ends at the
    // matching end tag. For a text with one byte element in it, depth goes 1, 2, 1, 0. The atEnd()
    // test stops the loop on broken XML, where that end tag never comes.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        switch (xml.readNext()) {
            case QXmlStreamReader::Characters:
                text += xml.text();
                break;
            case QXmlStreamReader::StartElement:
                ++depth;
                if (xml.name() == u"byte") {
                    // The value is an "x" followed by hexadecimal digits: mid(1) drops the "x",
                    // and "xd" becomes 13, the carriage return.
                    text += QChar(xml.attributes()
                                      .value(QStringLiteral("value"))
                                      .mid(1)
                                      .toUShort(nullptr, 16));
                }
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            default:
                break;
        }
    }
    return text;
}

// Every text the sources hand to tr() or translate(), as lupdate finds them now (the build runs
// it afresh into NUBIRO_SOURCE_TEXTS), whatever the translation file in the repository holds.
std::vector<SourceText> SourceTexts() {
    QFile file(QStringLiteral(NUBIRO_SOURCE_TEXTS));
    // An ASSERT cannot stand in a function that returns a value, so a failure is recorded here and
    // the function goes on. The list then comes back empty, which the size check in the first test
    // catches.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << NUBIRO_SOURCE_TEXTS;
    QXmlStreamReader xml(&file);
    std::vector<SourceText> texts;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        // A context's name comes before its messages in the XML, so the name kept here holds for
        // the messages that follow, until the next context replaces it.
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // The entry is made at the message's start tag and filled in by the branches below.
            // They write to texts.back(), so they rely on source and comment standing inside a
            // message.
            texts.push_back({context, {}, {}});
        } else if (xml.name() == u"source") {
            texts.back().source = TextOf(xml);
        } else if (xml.name() == u"comment") {
            texts.back().comment = TextOf(xml);
        }
    }
    // A file cut short also ends the loop; without this check its first part would pass for the
    // whole list.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// A multiset ignores order but keeps repeats: a translation may move %2 before %1, yet a text with
// %1 twice must still have it twice.
std::multiset<QString> Placeholders(const QString& text) {
    std::multiset<QString> found;
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
        found.insert(match.captured());
    }
    return found;
}

// Whether there is a key is compared, not where it stands or which letter it is: "元に戻す(&U)" and
// "&Undo" both have one. An ampersand at the very end of a text does not count.
bool HasAccessKey(const QString& text) {
    static const QRegularExpression key(QStringLiteral("&[^&]"));
    return text.contains(key);
}

// The translator is asked directly and is not installed in the application, so the result does not
// depend on the language of the desktop that runs the test.
TEST(Translations, EverySourceTextHasAFinishedEnglishTranslation) {
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/nubiro-flash_en.qm")));
    const std::vector<SourceText> texts = SourceTexts();
    // A list that came back empty or far too short would let the loop below pass with little or
    // nothing checked.
    ASSERT_GT(texts.size(), 90u);
    for (const SourceText& text : texts) {
        const QByteArray comment = text.comment.toUtf8();
        // The byte arrays made inside the call live until the end of the statement, so the
        // pointers taken from them are valid while translate() runs.
        const QString english_text =
            english.translate(text.context.toUtf8().constData(), text.source.toUtf8().constData(),
                              text.comment.isEmpty() ? nullptr : comment.constData());
        const std::string where = text.context.toStdString() + ": " + text.source.toStdString();
        ASSERT_FALSE(english_text.isEmpty())
            << where << "\nhas no finished English translation: run the update_translations "
            << "target and translate it in src/ui/translations/nubiro-flash_en.ts (README)";
        EXPECT_FALSE(ContainsJapanese(english_text)) << where;
        EXPECT_EQ(Placeholders(english_text), Placeholders(text.source)) << where;
        EXPECT_EQ(english_text.count(u'\n'), text.source.count(u'\n')) << where;
        EXPECT_EQ(HasAccessKey(english_text), HasAccessKey(text.source)) << where;
    }
}

// A Japanese text written outside tr() would stay Japanese in the English window: every string
// literal in the window's sources that holds Japanese is a text lupdate found, or a part of one
// (a literal split over lines). Comments are passed over; the font names are not texts.
TEST(Translations, EveryJapaneseTextInTheSourcesGoesThroughTr) {
    std::vector<QString> sources;
    for (const SourceText& text : SourceTexts()) sources.push_back(text.source);
    // A backslash is taken together with the character after it, so an escaped quotation mark does
    // not end the literal.
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    // Two kinds of comment are cut: a line that begins with slashes, and slashes with no quotation
    // mark between them and the line's end. A literal such as "a//b" is therefore left whole,
    // because its closing mark follows the slashes.
    static const QRegularExpression comment(QStringLiteral("^\\s*//|//[^\"]*$"));
    const QDir folder(QStringLiteral(NUBIRO_UI_SOURCE_DIR));
    const QStringList files =
        folder.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        if (name == QStringLiteral("ui_fonts.cpp")) continue;
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        int lineNumber = 0;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            ++lineNumber;
            const QString code =
                line.left(line.indexOf(comment) < 0 ? line.size() : line.indexOf(comment));
            for (const QRegularExpressionMatch& match : literal.globalMatch(code)) {
                QString text = match.captured(1);
                // The file on disk holds a backslash and a letter where lupdate's text holds the
                // character itself. Without this step, a literal with a line break in it would not
                // be found among the sources.
                text.replace(QStringLiteral("\\r"), QStringLiteral("\r"))
                    .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
                    .replace(QStringLiteral("\\\""), QStringLiteral("\""));
                if (!ContainsJapanese(text)) continue;
                const bool found = std::any_of(sources.begin(), sources.end(),
                                               [&](const QString& s) { return s.contains(text); });
                EXPECT_TRUE(found) << name.toStdString() << ":" << lineNumber << ": \""
                                   << text.toStdString() << "\" is not in tr()";
            }
        }
    }
}

// The list is read in the desktop's order of preference, and languages the program lacks are
// skipped: fr-FR, ja-JP gives Japanese, while en-US, ja-JP gives English although Japanese is
// there too. With no match, or with an empty list, the answer is English.
TEST(UiLanguage, IsTheFirstOfTheDesktopsLanguagesTheProgramSpeaks) {
    const std::vector<std::pair<QStringList, UiLanguage>> cases = {
        {{QStringLiteral("ja-JP")}, UiLanguage::Japanese},
        {{QStringLiteral("ja")}, UiLanguage::Japanese},
        {{QStringLiteral("en-US"), QStringLiteral("ja-JP")}, UiLanguage::English},
        {{QStringLiteral("fr-FR"), QStringLiteral("ja-JP")}, UiLanguage::Japanese},
        {{QStringLiteral("de-DE"), QStringLiteral("en-GB"), QStringLiteral("ja")},
         UiLanguage::English},
        {{QStringLiteral("fr-FR")}, UiLanguage::English},
        {{QStringLiteral("C")}, UiLanguage::English},
        {{}, UiLanguage::English},
    };
    for (const auto& [desktop, expected] : cases) {
        EXPECT_EQ(ChooseUiLanguage(desktop), expected) << desktop.join(u',').toStdString();
    }
}

// The braces matter: a UiTranslations object works from its construction to its destruction, so
// the checks after each block see the state it leaves behind. The object needs a name, since a
// temporary would be gone before the first check.
TEST(UiTranslations, BringTheProgramsAndTheToolkitsTextsForTheirTimeOnly) {
    const QString cancel = QStringLiteral("Cancel");
    {
        const UiTranslations japanese(UiLanguage::Japanese);
        EXPECT_EQ(AppTitleText(), QStringLiteral("ヌビロ式フラッシュ"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                  QStringLiteral("キャンセル"));
        EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    }
    // "Cancel" is the toolkit's own source text, so its return shows that the Japanese translation
    // has been taken out again.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
    {
        const UiTranslations english(UiLanguage::English);
        EXPECT_EQ(AppTitleText(), QStringLiteral("Nubiro Flash"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
        EXPECT_EQ(QLocale().language(), QLocale::English);
    }
    // The program's source texts are Japanese, so without a translator the title is Japanese
    // again.
    EXPECT_EQ(AppTitleText(), QStringLiteral("ヌビロ式フラッシュ"));
}

// Every caption a window shows: its title, labels, buttons, frames and menus, and what its
// widgets tell through tooltips and to assistive tools.
QStringList CaptionsOf(const QWidget& window) {
    QStringList captions = {window.windowTitle()};
    // findChildren() searches the whole tree below the window but leaves out the window itself,
    // which is why its title is put in first.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        captions << widget->toolTip() << widget->accessibleName()
                 << widget->accessibleDescription();
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) captions << label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        captions << button->text();
    }
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) captions << frame->title();
    std::vector<const QMenu*> menus;
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        for (const QAction* action : bar->actions()) {
            captions << action->text();
            if (action->menu() != nullptr) menus.push_back(action->menu());
        }
    }
    // The list grows while it is walked, as submenus are appended at its end. Going by index stays
    // valid when the vector moves its storage, which iterators would not. A submenu's own submenus
    // are reached in the same way.
    for (std::size_t i = 0; i < menus.size(); ++i) {
        for (const QAction* action : menus[i]->actions()) {
            captions << action->text() << action->toolTip();
            if (action->menu() != nullptr) menus.push_back(action->menu());
        }
    }
    return captions;
}

void ExpectNoJapanese(const QStringList& captions) {
    for (const QString& caption : captions) {
        EXPECT_FALSE(ContainsJapanese(caption)) << caption.toStdString();
    }
}

using EnglishWindow = EnglishWindowTest;

TEST_F(EnglishWindow, ShowsNoJapaneseInTheWindowItsMenusAndItsDialogs) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Nubiro Flash - Untitled[*]"));
    EXPECT_EQ(Menu("mFile")->title(), QStringLiteral("&File"));
    ExpectNoJapanese(CaptionsOf(*form));
    // The undo item names the last step, so that text appears only once there is a stroke. The
    // captions are collected a second time for that reason.
    Drag({{10, 10}, {40, 40}});
    EXPECT_EQ(Action("mUndo")->text(), QStringLiteral("&Undo Freehand"));
    ExpectNoJapanese(CaptionsOf(*form));

    const Form2 size(dialogs, *form, form.get());
    ExpectNoJapanese(CaptionsOf(size));
    Action("mVarsion")->trigger();
    // The lines below dereference the dialog, so the test has to stop here if it did not come up.
    ASSERT_NE(About(), nullptr);
    EXPECT_EQ(About()->windowTitle(), QStringLiteral("About Nubiro Flash"));
    ExpectNoJapanese(CaptionsOf(*About()));
}

// The path is given as at the program's start and names a file that was never written. The message
// is compared whole, with the path in place of %1, so both the frame sentence and the reason in
// brackets must be in English.
TEST_F(EnglishWindow, TellsInEnglishWhyAFileDoesNotOpen) {
    const QString missing = QString::fromStdString((folder.path() / "missing.nfla").string());
    form->StartUp(missing);
    // Calling back() on an empty list is undefined, so this has to be an ASSERT.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.back(),
              QStringLiteral("The file %1 could not be opened.\r\nThe file cannot be read (no "
                             "such file).")
                  .arg(missing));
}

}  // namespace
}  // namespace nubiro::testing
