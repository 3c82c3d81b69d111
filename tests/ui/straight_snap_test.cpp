// Shift holds a straight line to the nearest multiple of 45°, in the rubber band and in the
// stored segment; the other tools and lines drawn without Shift are left as the pointer went.
#include <QRadioButton>
#include <cmath>

#include "document/line_snap.h"
#include "ui/line_shape.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

class StraightSnap : public WindowTest {
  protected:
    // A straight line from (100, 100) to end, the release made with these modifiers; the stored
    // segment's angle in degrees, y downwards.
    double StoredAngle(QPoint end, Qt::KeyboardModifiers modifiers) {
        Controls().ToolButtons[1]->setChecked(true);
        const QPoint start(100, 100);
        PointerTo(start);
        QTest::mousePress(Window(), Qt::LeftButton, modifiers, OnCanvas(start));
        MoveTo(end);
        QTest::mouseRelease(Window(), Qt::LeftButton, modifiers, OnCanvas(end));
        const Segment& s = Segments[SegmentCount - 1];
        double angle = std::atan2(s.DY, s.DX) * 180 / M_PI;
        return angle < 0 ? angle + 360 : angle;
    }
};

TEST_F(StraightSnap, ShiftStoresTheNearestMultipleOf45Degrees) {
    struct Case {
        QPoint end;
        double snapped;
    };
    const Case cases[] = {
        {{200, 159}, 45}, {{200, 120}, 0},  {{130, 290}, 90}, {{20, 170}, 135}, {{10, 95}, 180},
        {{40, 30}, 225},  {{105, 10}, 270}, {{190, 25}, 315}, {{377, 211}, 0},  {{333, 299}, 45},
    };
    for (const Case& c : cases) {
        const std::int32_t before = SegmentCount;
        EXPECT_NEAR(StoredAngle(c.end, Qt::ShiftModifier), c.snapped, 1e-9) << c.end.x();
        EXPECT_EQ(SegmentCount, before + 1);
        const double raw = StoredAngle(c.end, Qt::NoModifier);
        const double drawn = std::atan2(c.end.y() - 100, c.end.x() - 100) * 180 / M_PI;
        EXPECT_NEAR(raw, drawn < 0 ? drawn + 360 : drawn, 0.5) << c.end.x();
    }
}

TEST_F(StraightSnap, TheRubberBandFollowsTheSnappedEnd) {
    Controls().ToolButtons[1]->setChecked(true);
    Press({100, 100});
    auto moveTo = [this](QPoint canvas, Qt::KeyboardModifiers modifiers) {
        QTest::mouseEvent(QTest::MouseMove, Window(), Qt::NoButton, modifiers, OnCanvas(canvas));
    };
    moveTo({200, 159}, Qt::ShiftModifier);
    EXPECT_EQ(Controls().Band->End2(), QPoint(180, 180));
    moveTo({201, 159}, Qt::NoModifier);  // Shift let go
    EXPECT_EQ(Controls().Band->End2(), QPoint(201, 159));
    Release({201, 159});
}

TEST_F(StraightSnap, FreehandIgnoresShift) {
    PointerTo({10, 10});
    QTest::mousePress(Window(), Qt::LeftButton, Qt::ShiftModifier, OnCanvas({10, 10}));
    MoveTo({47, 23});
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::ShiftModifier, OnCanvas({47, 23}));
    ASSERT_EQ(SegmentCount, 2);
    EXPECT_EQ(Segments[1].DX, 37 * 20);
    EXPECT_EQ(Segments[1].DY, 13 * 20);
}

}  // namespace
}  // namespace nubiro::testing
