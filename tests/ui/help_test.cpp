// The help page: F1 opens it in the window's language, one at a time, and both languages' pages
// cover the same topics.
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

#include "japanese_text.h"
#include "ui/help_window.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

// Two tests open the help from the main window, by F1 and by the menu action, and read the text
// its browser shows. The last needs no window: it reads both pages' HTML from the resources and
// compares how often the same patterns occur, since the wording itself differs by language.
QString PageSource(const QString& path) {
    QFile page(path);
    EXPECT_TRUE(page.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(page.readAll());
}

// The pattern is a regular expression, so a literal plus sign has to be escaped, as in the Ctrl
// pattern below.
int Count(const QString& text, const QString& pattern) {
    return static_cast<int>(text.count(QRegularExpression(pattern)));
}

class HelpPage : public WindowTest {
  protected:
    // Null when no help window opened, so callers check before using it. Activation arrives
    // through the event loop, hence the wait; without it a later switch back to the main window
    // could overlap with this one.
    HelpWindow* PressF1() {
        QTest::keyClick(Window(), Qt::Key_F1);
        HelpWindow* help = Help();
        if (help != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(help));
        }
        return help;
    }
};

TEST_F(HelpPage, F1OpensItInJapaneseOnceOnly) {
    EXPECT_EQ(Action("mUsage")->text(), QStringLiteral("使い方(&M)"));
    HelpWindow* help = PressF1();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("使い方"));
    EXPECT_FALSE(help->isModal());
    const QString text = help->Page->toPlainText();
    for (const char* topic :
         {"ヌビロ式フラッシュの使い方", "道具", "ペンの設定", "表示と拡大", "ファイルと出力",
          "元に戻す", "復元", "ファイルの置き場所", "キーの一覧", "Ctrl+Z", "recovery/"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
    }
    // The second F1 has to come from the main window again. Getting the same pointer shows that
    // the open help is reused, and the count of the form's children that no second one was made
    // beside it.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(PressF1(), help);
    EXPECT_EQ(form->findChildren<HelpWindow*>().size(), 1);
}

using HelpPageInEnglish = EnglishWindowTest;

TEST_F(HelpPageInEnglish, IsInEnglish) {
    EXPECT_EQ(Action("mUsage")->text(), QStringLiteral("&Help Contents"));
    Action("mUsage")->trigger();
    HelpWindow* help = Help();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Help"));
    const QString text = help->Page->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Nubiro Flash Help"))) << text.toStdString();
    EXPECT_FALSE(ContainsJapanese(text));
    // The button's text does not come from the page, so it is checked apart from it.
    EXPECT_FALSE(ContainsJapanese(help->Close->text()));
}

TEST(HelpPages, CoverTheSameTopicsAndKeysInBothLanguages) {
    const QString japanese = PageSource(QStringLiteral(":/help/help.ja.html"));
    const QString english = PageSource(QStringLiteral(":/help/help.en.html"));
    // A topic added to one page alone makes the heading counts differ, say 9 against 8; a key row
    // added to one alone does the same for the table rows.
    for (const QString& pattern :
         {QStringLiteral("<h2>"), QStringLiteral("<li>"), QStringLiteral("<tr>"),
          QStringLiteral("<code>"), QStringLiteral("Ctrl\\+"), QStringLiteral("F1")}) {
        EXPECT_EQ(Count(japanese, pattern), Count(english, pattern)) << pattern.toStdString();
    }
}

}  // namespace
}  // namespace nubiro::testing
