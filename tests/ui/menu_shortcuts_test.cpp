// The menu's shortcuts run their commands wherever the focus is, also in the lists that take
// typing, whose text then stays as it was; only the text's own editing keys are the text's.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "window_fixture.h"

namespace nubiro::testing {
namespace {

class MenuShortcuts : public WindowTest {
  protected:
    // The focus in the list, its text all selected, as after a user's pick and a click in it.
    void FocusOnList(QComboBox* list) {
        list->setFocus();
        ASSERT_TRUE(list->hasFocus());
        if (list->lineEdit() != nullptr) list->lineEdit()->selectAll();
    }

    std::vector<QComboBox*> FocusPlaces() const {
        return {Controls().ColourLists[0], Controls().ColourLists[1], Controls().ColourLists[2],
                Controls().RoughnessList, Controls().WidthList};
    }
};

TEST_F(MenuShortcuts, FileCommandsWinInEveryList) {
    struct Key {
        Qt::Key key;
        bool save;  // which file dialog the command opens
    };
    for (const Key& key : {Key{Qt::Key_O, false}, Key{Qt::Key_S, true}}) {
        for (QComboBox* list : FocusPlaces()) {
            FocusOnList(list);
            const QString before = list->currentText();
            dialogs.fileDialogs.clear();
            dialogs.fileNames.push_back(std::nullopt);
            QTest::keyClick(Window(), key.key, Qt::ControlModifier);
            ASSERT_EQ(dialogs.fileDialogs.size(), 1u) << list->objectName().toStdString();
            EXPECT_EQ(dialogs.fileDialogs[0].save, key.save);
            EXPECT_EQ(list->currentText(), before);
            EXPECT_TRUE(list->lineEdit() == nullptr || list->lineEdit()->hasSelectedText());
        }
    }
}

// Ctrl+Y and Ctrl+Shift+Z are the line editors' redo: the Edit menu's redo wins. Ctrl+Z is the
// menu's undo in the width list, which holds no text. Before each key a line is drawn (and
// taken back for redo), so that the item is not greyed out.
TEST_F(MenuShortcuts, UndoAndRedoKeysWinInEveryList) {
    struct Key {
        QKeySequence sequence;
        QAction* action;
    };
    const std::vector<Key> keys = {
        {QKeySequence(Qt::CTRL | Qt::Key_Y), Action("mRedo")},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), Action("mRedo")}};
    Controls().ToolButtons[1]->setChecked(true);
    for (const Key& key : keys) {
        ASSERT_TRUE(key.action->shortcuts().contains(key.sequence));
        int triggered = 0;
        const QMetaObject::Connection counting = QObject::connect(
            key.action, &QAction::triggered, form.get(), [&triggered] { ++triggered; });
        for (QComboBox* list : FocusPlaces()) {
            Drag({{10, 10}, {60, 40}});
            if (key.action == Action("mRedo")) Action("mUndo")->trigger();
            FocusOnList(list);
            QTest::keyClick(
                list->lineEdit() != nullptr ? static_cast<QWidget*>(list->lineEdit()) : list,
                static_cast<Qt::Key>(key.sequence[0].key()), key.sequence[0].keyboardModifiers());
        }
        QObject::disconnect(counting);
        EXPECT_EQ(triggered, static_cast<int>(FocusPlaces().size()))
            << key.sequence.toString().toStdString();
    }
}

// Exit closes the window, so each list gets a window of its own.
class ExitKey : public MenuShortcuts, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ExitKey, WinsInEveryList) {
    QComboBox* list = FocusPlaces()[GetParam()];
    FocusOnList(list);
    const QString before = list->currentText();
    QTest::keyClick(Window(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(list->currentText(), before);
    EXPECT_TRUE(dialogs.questions.empty());
}

INSTANTIATE_TEST_SUITE_P(InEachList, ExitKey, ::testing::Range<std::size_t>(0, 5));

}  // namespace
}  // namespace nubiro::testing
