// The tools' keys P, L and E and the pen width's [ and ], with the focus on each kind of control:
// a list that takes typing keeps its keys.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "window_fixture.h"

namespace nubiro::testing {
namespace {

using Keys = WindowTest;

// Key presses go to the window or its focused control, and the tool and pen width are read back.
// The first test repeats one series of presses for each focus place, where every expected value
// builds on the press before; the others cover the width's ends, the tool tips and a stroke in
// progress.
TEST_F(Keys, PickToolsAndWidenOrNarrowThePenUnlessAListTakesTheTyping) {
    struct Case {
        const char* focus;
        // A plain function pointer, which is why the lambdas below spell out QWidget* as their
        // return type: one returning its own widget type would not convert.
        QWidget* (*widget)(Form1&);
        bool keysWork;
    };
    const std::vector<Case> cases = {
        {"the focus sink", [](Form1& f) -> QWidget* { return ControlsOf(f).FocusSink; }, true},
        {"the width list", [](Form1& f) -> QWidget* { return ControlsOf(f).WidthList; }, true},
        {"a tool", [](Form1& f) -> QWidget* { return ControlsOf(f).ToolButtons[2]; }, true},
        {"the scroll bar", [](Form1& f) -> QWidget* { return ControlsOf(f).HorizontalBar; }, true},
        {"the roughness list", [](Form1& f) -> QWidget* { return ControlsOf(f).RoughnessList; },
         false},
        {"the red list", [](Form1& f) -> QWidget* { return ControlsOf(f).ColourLists[0]; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        // Every place starts with the freehand tool and width 5. Where the keys must not work,
        // these are also the values expected after each press.
        Controls().ToolButtons[0]->setChecked(true);
        Controls().WidthList->setCurrentIndex(4);  // 5 pixels
        QWidget* focus = c.widget(*form);
        focus->setFocus();
        // If the widget refused the focus, the presses would land elsewhere and the case would
        // prove nothing about it.
        ASSERT_TRUE(focus->hasFocus());
        struct Press {
            Qt::Key key;
            Tool tool;
            int width;
        };
        // P comes after L and E because freehand is the starting tool, so pressing it first would
        // change nothing. The width goes 5, 6, 5, 4, ending below its start.
        for (const Press p :
             {Press{Qt::Key_L, Tool::Straight, 5}, Press{Qt::Key_E, Tool::Eraser, 5},
              Press{Qt::Key_BracketRight, Tool::Eraser, 6}, Press{Qt::Key_P, Tool::Freehand, 6},
              Press{Qt::Key_BracketLeft, Tool::Freehand, 5},
              Press{Qt::Key_BracketLeft, Tool::Freehand, 4}}) {
            QTest::keyClick(QApplication::focusWidget(), p.key);
            EXPECT_EQ(CurrentTool(), c.keysWork ? p.tool : Tool::Freehand) << p.key;
            EXPECT_EQ(PenWidth(), c.keysWork ? p.width : 5) << p.key;
        }
    }
    // What was typed into the red list is refused there: it holds numbers only.
    EXPECT_EQ(Controls().ColourLists[0]->lineEdit()->text(), QStringLiteral("0"));
}

TEST_F(Keys, TheWidthStopsAtItsEnds) {
    Controls().FocusSink->setFocus();
    // From 1 to 12 is 11 steps, so 15 presses reach the end from any width in the range and push
    // against it at least four times. The way down has the same surplus.
    for (int i = 0; i < 15; ++i) QTest::keyClick(Window(), Qt::Key_BracketRight);
    EXPECT_EQ(PenWidth(), 12);
    for (int i = 0; i < 15; ++i) QTest::keyClick(Window(), Qt::Key_BracketLeft);
    EXPECT_EQ(PenWidth(), 1);
}

TEST_F(Keys, ATextBesideEachToolNamesItsKey) {
    EXPECT_EQ(Controls().ToolButtons[0]->toolTip(), QStringLiteral("自由線 (P)"));
    EXPECT_EQ(Controls().ToolButtons[1]->toolTip(), QStringLiteral("直線 (L)"));
    EXPECT_EQ(Controls().ToolButtons[2]->toolTip(), QStringLiteral("削除 (E)"));
}

TEST_F(Keys, AStrokeUnderWayKeepsItsToolAndWidth) {
    Press({50, 50});
    ASSERT_TRUE(Drawing());
    // The mouse button is still down here, so both keys must be ignored.
    QTest::keyClick(Window(), Qt::Key_E);
    QTest::keyClick(Window(), Qt::Key_BracketRight);
    EXPECT_EQ(CurrentTool(), Tool::Freehand);
    EXPECT_EQ(PenWidth(), 1);
    MoveTo({80, 60});
    Release({80, 60});
    // A blank drawing counts 1, so the finished stroke of one line makes 2.
    EXPECT_EQ(SegmentCount, 2);
    // The same key works once the stroke is over, which ties the refusal above to the stroke and
    // not to the focus.
    QTest::keyClick(Window(), Qt::Key_E);
    EXPECT_EQ(CurrentTool(), Tool::Eraser);
}

}  // namespace
}  // namespace nubiro::testing
