// The text of the roughness and colour lists keeps its own editing keys while it has the focus,
// and takes only what its list can hold; elsewhere the keys are the menu's.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>

#include "document/document.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

class ListTextKeys : public WindowTest {
  protected:
    QComboBox* List(const char* name) const { return Named<QComboBox>(QString::fromUtf8(name)); }

    // The list's text replaced by typing, as a user does after clicking in it.
    QLineEdit* TypeInto(QComboBox* list, const QString& typed) {
        list->setFocus();
        list->lineEdit()->selectAll();
        QTest::keyClick(list->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(list->lineEdit(), typed);
        return list->lineEdit();
    }

    void Key(Qt::Key key) { QTest::keyClick(Window(), key, Qt::ControlModifier); }
};

TEST_F(ListTextKeys, EditTheTextOfEachList) {
    for (const char* name : {"荒さ", "R", "G", "B"}) {
        SCOPED_TRACE(name);
        QLineEdit* text = TypeInto(List(name), QStringLiteral("4"));
        const QString typed = text->text();
        Key(Qt::Key_A);
        EXPECT_EQ(text->selectedText(), typed);
        EXPECT_TRUE(dialogs.fileDialogs.empty());
        Key(Qt::Key_C);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), typed);
        Key(Qt::Key_X);
        EXPECT_EQ(text->text(), QString());
        EXPECT_TRUE(form->isVisible());
        Key(Qt::Key_V);
        EXPECT_EQ(text->text(), typed);
        Key(Qt::Key_Z);
        EXPECT_EQ(text->text(), QString());
        EXPECT_TRUE(dialogs.fileDialogs.empty());
    }
}

TEST_F(ListTextKeys, ElsewhereTheKeysAreTheMenus) {
    Drag({{10, 10}, {60, 40}});
    ASSERT_EQ(SegmentCount, 2);
    List("太さ")->setFocus();  // a list that takes no typing
    dialogs.fileNames.push_back(std::nullopt);
    Key(Qt::Key_A);
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_TRUE(dialogs.fileDialogs[0].save);
    Key(Qt::Key_Z);
    EXPECT_EQ(SegmentCount, 1);
    Key(Qt::Key_X);
    EXPECT_FALSE(form->isVisible());
}

// Each keystroke that would make a value the list cannot hold is refused as it is typed.
TEST_F(ListTextKeys, TypingOutOfRangeIsRefused) {
    struct Case {
        const char* list;
        const char* typed;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"R", "599", "59"}, {"G", "256", "25"}, {"B", "255", "255"}, {"R", "0", "0"},
        {"G", "007", "0"},  {"B", "-1x", "1"},  {"荒さ", "12", "1"}, {"荒さ", "x9", "9"},
    };
    for (const Case& c : cases) {
        QLineEdit* text = TypeInto(List(c.list), QString::fromUtf8(c.typed));
        EXPECT_EQ(text->text().trimmed(), QString::fromUtf8(c.shown)) << c.list << " " << c.typed;
    }
}

}  // namespace
}  // namespace nubiro::testing
