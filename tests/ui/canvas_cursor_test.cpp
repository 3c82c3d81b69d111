// The pointer over the canvas shows the tool: a cross for the pens, and for the eraser an
// outline of the pixels it reaches from the hot spot.
#include <QBitmap>
#include <QRadioButton>
#include <cmath>

#include "document/stroke.h"
#include "ui/canvas_cursors.h"
#include "ui/fla.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

using CanvasCursor = WindowTest;

TEST_F(CanvasCursor, FollowsTheTool) {
    for (int tool : {0, 1, 0}) {
        Controls().ToolButtons[tool]->click();
        for (QWidget* canvas :
             std::initializer_list<QWidget*>{Controls().Display, Controls().Overlay}) {
            EXPECT_EQ(canvas->cursor().shape(), Qt::CrossCursor) << tool;
        }
    }
    Controls().ToolButtons[2]->click();
    EXPECT_EQ(Controls().Display->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(Controls().Overlay->cursor().shape(), Qt::BitmapCursor);
    Controls().ToolButtons[1]->click();
    EXPECT_EQ(Controls().Display->cursor().shape(), Qt::CrossCursor);
}

// The hot spot is the point EraseAt is given; the black outline runs along the outermost
// pixels it reaches, x + 0 … x + 10 and y + 0 … y + 10.
TEST_F(CanvasCursor, TheErasersOutlinesItsReach) {
    Controls().ToolButtons[2]->click();
    const QCursor cursor = Controls().Display->cursor();
    const QImage shape = cursor.pixmap().toImage();
    const QPoint hot = cursor.hotSpot();
    ASSERT_EQ(EraserReach, 11);
    ASSERT_FALSE(shape.isNull());
    auto at = [&](int dx, int dy) { return shape.pixelColor(hot + QPoint(dx, dy)); };
    const QColor black(Qt::black);
    for (int d = 0; d < EraserReach; ++d) {
        EXPECT_EQ(at(d, 0), black) << d;
        EXPECT_EQ(at(d, EraserReach - 1), black) << d;
        EXPECT_EQ(at(0, d), black) << d;
        EXPECT_EQ(at(EraserReach - 1, d), black) << d;
        // Outside the reach and just inside it: white, so that the outline shows on black.
        EXPECT_EQ(at(d, -1), QColor(Qt::white)) << d;
        EXPECT_EQ(at(EraserReach, d), QColor(Qt::white)) << d;
    }
    EXPECT_EQ(at(1, 5), QColor(Qt::white));
    EXPECT_EQ(at(5, 5).alpha(), 0);  // the drawing shows through the middle
    EXPECT_EQ(shape.size(), QSize(EraserReach + 2, EraserReach + 2));
}

// Enlarged or on a dense screen the outline still runs round the whole reach: 10 canvas pixels
// are 10 × zoom × ratio pixels of the screen.
TEST(EraserCursorShape, OutlinesTheReachAtEveryZoomAndDeviceRatio) {
    struct Case {
        double zoom, ratio;
        int reach;  // device pixels from the hot spot to the far side of the outline
    };
    for (const Case c : {Case{1, 1, 10}, Case{1, 2, 20}, Case{1, 1.5, 15}, Case{4, 1, 40},
                         Case{8, 2, 160}, Case{0.25, 1, 3}, Case{2, 1.5, 30}}) {
        const QCursor cursor = EraserCursor(c.zoom, c.ratio);
        const QImage shape = cursor.pixmap().toImage();
        EXPECT_DOUBLE_EQ(cursor.pixmap().devicePixelRatio(), c.ratio);
        const int ring = static_cast<int>(std::lround(c.ratio));
        EXPECT_EQ(cursor.hotSpot(), QPoint(1, 1) * static_cast<int>(std::lround(ring / c.ratio)));
        const QPoint hot(ring, ring);  // in the pixmap's own pixels
        auto at = [&](int dx, int dy) { return shape.pixelColor(hot + QPoint(dx, dy)); };
        for (int d = 0; d <= c.reach; ++d) {
            EXPECT_EQ(at(d, 0), QColor(Qt::black)) << c.zoom << " × " << c.ratio << ": " << d;
            EXPECT_EQ(at(c.reach, d), QColor(Qt::black)) << c.zoom << " × " << c.ratio;
        }
        EXPECT_EQ(at(c.reach + 1, 0), QColor(Qt::white)) << c.zoom << " × " << c.ratio;
        EXPECT_EQ(shape.width(), c.reach + 1 + 2 * ring);
    }
}

// What the outline shows is what goes: a line through the outline's far corner is erased, one
// starting just right of it is not.
TEST_F(CanvasCursor, WhatTheOutlineCoversIsErased) {
    Controls().ToolButtons[1]->click();
    Drag({{61, 55}, {80, 55}});
    Drag({{60, 60}, {60, 80}});
    ASSERT_EQ(SegmentCount, 3);
    Controls().ToolButtons[2]->click();
    Press({40, 40});   // the press itself erases nothing
    MoveTo({50, 50});  // reaches 50 … 60 both ways
    Release({50, 50});
    EXPECT_FALSE(Erased[1]);
    EXPECT_TRUE(Erased[2]);
}

}  // namespace
}  // namespace nubiro::testing
