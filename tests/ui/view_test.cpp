// The view of the canvas: its zoom, the wheel's scrolling and the scroll bars' steps.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>

#include "document/session.h"
#include "ui/fla.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

// The tests act through Wheel(), the menus or the keys and then read the result back from the
// scroll bars, the canvas's position and the checked menu items. CanvasAt() ties these together by
// turning a place in the viewport into the point of the drawing shown there.
class View : public WindowTest {
  protected:
    // One turn of the wheel over a point of the widget; angle in eighths of a degree, as the
    // event gives it (120 a notch, positive away from the user).
    void Wheel(QWidget* widget, QPoint at, QPoint angle, Qt::KeyboardModifiers keys = {}) {
        // The pixel distance is left empty, as with an ordinary mouse wheel, so the angle alone
        // tells how far to go. sendEvent() delivers the event before it returns, and the result
        // can be read at once.
        QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), angle,
                          Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }

    QPoint Scroll() const {
        return {Controls().HorizontalBar->value(), Controls().VerticalBar->value()};
    }

    // The canvas point (in canvas pixels) shown at a point of the viewport.
    QPointF CanvasAt(QPointF viewport) const {
        // The canvas's position is its top-left corner within the viewport and turns negative once
        // that corner is scrolled out of sight. With the canvas at (-100, -50) and a zoom of 2,
        // the viewport point (300, 150) shows the canvas point (200, 100).
        return (viewport - QPointF(Controls().Canvas->pos())) / Zoom();
    }

    QPointF Middle() const {
        return QPointF(Controls().Viewport->width(), Controls().Viewport->height()) / 2;
    }

    // A list is returned so that a comparison with a single level also fails when no item, or more
    // than one, is checked.
    std::vector<int> Checked() const {
        std::vector<int> checked;
        for (std::size_t i = 0; i < ZoomLevels.size(); ++i) {
            if (Action("mZoomLevels", i)->isChecked()) checked.push_back(ZoomLevels[i]);
        }
        return checked;
    }
};

TEST_F(View, TheViewMenuStandsBetweenEditAndHelpWithItsLevels) {
    const QList<QAction*> menus = form->menuBar()->actions();
    // A menu stands in the bar as its menuAction(), so its place is that action's index. Comparing
    // neighbours keeps the test independent of how many menus come before them.
    const auto at = [&](QMenu* menu) { return menus.indexOf(menu->menuAction()); };
    EXPECT_EQ(at(Menu("mView")), at(Menu("mOption")) + 1);
    EXPECT_EQ(at(Menu("mHelp")), at(Menu("mView")) + 1);
    EXPECT_EQ(Menu("mView")->title(), QStringLiteral("表示(&V)"));
    EXPECT_EQ(Action("mZoomIn")->text(), QStringLiteral("拡大(&I)"));
    // On many keyboards the plus sign shares a key with the equals sign and needs Shift, so the
    // plain key and the shifted one are both accepted. The lists are compared in order, and the
    // first shortcut is the one a menu shows.
    EXPECT_EQ(Action("mZoomIn")->shortcuts(),
              QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                   QKeySequence(Qt::CTRL | Qt::Key_Equal),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)}));
    EXPECT_EQ(Action("mZoomOut")->text(), QStringLiteral("縮小(&O)"));
    EXPECT_EQ(Action("mZoomOut")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    EXPECT_EQ(Action("mActualSize")->text(), QStringLiteral("等倍(&A)"));
    EXPECT_EQ(Action("mActualSize")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    const QStringList levels = {"25%", "50%", "100%", "200%", "400%", "800%"};
    for (std::size_t i = 0; i < ZoomLevels.size(); ++i) {
        EXPECT_EQ(Action("mZoomLevels", i)->text(), levels[static_cast<int>(i)]);
        EXPECT_TRUE(Menu("mView")->actions().contains(Action("mZoomLevels", i)));
    }
    EXPECT_EQ(Checked(), std::vector<int>{100});
}

// The menu, its keys and the wheel with Ctrl go through the levels; the zoom is the view's
// alone: no step to undo, no unsaved change.
TEST_F(View, ZoomGoesThroughTheLevelsByMenuKeysAndWheel) {
    struct Do {
        std::function<void()> act;
        int percent;
    };
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers keys = Qt::ControlModifier) {
        // The key and its modifiers are copied into the inner function, because it runs long after
        // the parameters of the outer one are gone.
        return [this, k, keys] { QTest::keyClick(Window(), k, keys); };
    };
    // The steps build on one another, starting from 100: a percentage here is the level reached
    // from the row above, so a new row changes what the following ones must expect.
    const std::vector<Do> steps = {
        {[&] { Action("mZoomIn")->trigger(); }, 200},
        {key(Qt::Key_Plus), 400},
        {key(Qt::Key_Minus), 200},
        {key(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier), 400},  // + needs Shift
        {key(Qt::Key_Equal), 800},
        {key(Qt::Key_Plus), 800},  // the last level stays
        {key(Qt::Key_Minus), 400},
        {[&] { Action("mZoomOut")->trigger(); }, 200},
        {key(Qt::Key_0), 100},
        {key(Qt::Key_Minus), 50},
        {key(Qt::Key_Minus), 25},
        {key(Qt::Key_Minus), 25},
        {[&] { Action("mZoomLevels", 4)->trigger(); }, 400},
        {[&] { Action("mActualSize")->trigger(); }, 100},
        {[&] {
             Wheel(Controls().Display, {10, 10}, {0, 120}, Qt::ControlModifier);
         },
         200},
        {[&] {
             Wheel(Controls().Viewport, {10, 10}, {0, -120}, Qt::ControlModifier);
         },
         100},
        {[&] {
             Wheel(Controls().Display, {10, 10}, {0, -120}, Qt::ControlModifier);
         },
         50},
    };
    for (const Do& step : steps) {
        step.act();
        EXPECT_EQ(ZoomPercent(), step.percent);
        EXPECT_EQ(Checked(), std::vector<int>{step.percent});
        // The multiplication comes first, so 25 percent gives 10000 / 100 = 100 across and 75
        // down.
        EXPECT_EQ(Controls().Canvas->size(), QSize(400, 300) * step.percent / 100) << step.percent;
        EXPECT_EQ(Controls().Display->size(), Controls().Canvas->size());
        EXPECT_EQ(Controls().Overlay->size(), Controls().Canvas->size());
        // The scroll range grows with the zoom, from 800 at actual size to 6400 at the highest
        // level and 200 at the lowest.
        EXPECT_EQ(Controls().HorizontalBar->maximum(), 8 * step.percent);
        // Below actual size the division gives 0, and the lower bound of 1 takes over; at 800
        // percent the grid is 8.
        EXPECT_EQ(PointGrid, std::max(1, step.percent / 100));
    }
    EXPECT_FALSE(Modified);
    EXPECT_EQ(form->History().UndoCount(), 0);
    EXPECT_FALSE(Action("mUndo")->isEnabled());
}

TEST_F(View, KeysKeepTheMiddleOfTheViewAndTheWheelThePointUnderThePointer) {
    // The reference is taken once, before any zooming, so small errors that add up from level to
    // level would show.
    const QPointF middle = CanvasAt(Middle());
    for (const int percent : {200, 800, 400, 25, 100}) {
        ZoomTo(percent);
        const QPointF shown = CanvasAt(Middle());
        // The tolerance is one screen pixel expressed in canvas pixels: 4 at 25 percent, but only
        // an eighth at 800.
        EXPECT_NEAR(shown.x(), middle.x(), 1.0 / Zoom()) << percent;
        EXPECT_NEAR(shown.y(), middle.y(), 1.0 / Zoom()) << percent;
    }
    // On the viewport, over the display near the canvas's top-left corner.
    const QPoint pointer = Controls().Display->mapTo(Controls().Viewport, QPoint(40, 30));
    const QPointF under = CanvasAt(pointer);
    for (const int notches : {1, 1, 1, -1}) {
        // The pointer stays at one place in the viewport while the display grows and moves beneath
        // it, so its position on the display has to be worked out again for each turn.
        Wheel(Controls().Display, Controls().Display->mapFrom(Controls().Viewport, pointer),
              {0, 120 * notches}, Qt::ControlModifier);
        // The turns lead from 100 to 200, 400 and 800 and back to 400. The same canvas point must
        // stay under the pointer at each stop, within one canvas pixel.
        const QPointF shown = CanvasAt(pointer);
        EXPECT_NEAR(shown.x(), under.x(), 1.0) << ZoomPercent();
        EXPECT_NEAR(shown.y(), under.y(), 1.0) << ZoomPercent();
    }
}

TEST_F(View, TheWheelScrollsATenthOfTheViewANotch) {
    // The distances in the table hold for this size alone: a tenth of it is 50 across and 40 down
    // for a notch of 120.
    ASSERT_EQ(Controls().Viewport->size(), QSize(500, 400));
    const QPoint middle = Scroll();
    const QPoint frame = Controls().Canvas->pos();
    struct Turn {
        QWidget* over;
        QPoint angle;
        Qt::KeyboardModifiers keys;
        QPoint moved;  // of the scroll values
    };
    const std::vector<Turn> turns = {
        {Controls().Display, {0, -120}, {}, {0, 40}},  // towards the user: further down
        {Controls().Display, {0, 240}, {}, {0, -80}},
        {Controls().Viewport, {0, -120}, {}, {0, 40}},  // the grey round the canvas too
        {Controls().Display, {0, -120}, Qt::ShiftModifier, {50, 0}},
        {Controls().Display, {-120, 0}, {}, {50, 0}},  // a wheel that turns across
        {Controls().Display, {0, -60}, {}, {0, 20}},   // half a notch
        {Controls().HorizontalBar, {0, -120}, {}, {50, 0}},
        {Controls().VerticalBar, {0, -120}, {}, {0, 40}},
    };
    for (const Turn& turn : turns) {
        // The turns add up, so each is measured from where the one before ended and not from the
        // start.
        const QPoint before = Scroll();
        Wheel(turn.over, {5, 5}, turn.angle, turn.keys);
        EXPECT_EQ(Scroll() - before, turn.moved) << turn.angle.x() << ", " << turn.angle.y();
    }
    // The frame follows the values, and the ends hold.
    EXPECT_EQ(Controls().Canvas->pos(), frame - (Scroll() - middle));
    // Thirty notches ask for 1200 in all, and the value must stop at the end of the range instead
    // of running past it.
    for (int i = 0; i < 30; ++i) Wheel(Controls().Display, {5, 5}, {0, -120});
    EXPECT_EQ(Controls().VerticalBar->value(), Controls().VerticalBar->maximum());
}

TEST_F(View, ArrowsAndPagesOfTheScrollBarsSuitTheViewSize) {
    EXPECT_EQ(Controls().HorizontalBar->singleStep(), 50);
    EXPECT_EQ(Controls().HorizontalBar->pageStep(), 500);
    EXPECT_EQ(Controls().VerticalBar->singleStep(), 40);
    EXPECT_EQ(Controls().VerticalBar->pageStep(), 400);
    form->resize(form->width() + 300, form->height() + 100);
    // The new size reaches the viewport and the scroll bars through the layout's events, so these
    // must be handled before the steps are read.
    QApplication::processEvents();
    // The view is now 800 by 500: a tenth of the width gives 80, and a page is the full height.
    EXPECT_EQ(Controls().HorizontalBar->singleStep(), 80);
    EXPECT_EQ(Controls().VerticalBar->pageStep(), 500);
}

}  // namespace
}  // namespace nubiro::testing
