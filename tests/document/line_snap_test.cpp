// Straight lines held to multiples of 45°: the end each pointer position snaps to.
#include <gtest/gtest.h>

#include <cmath>

#include "document/line_snap.h"

namespace nubiro {
namespace {

TEST(LineSnap, EndsLieOnTheNearestEighthTurn) {
    struct Case {
        double x, y;     // the pointer, from a start at (100, 100)
        double sx, sy;   // the snapped end
        double degrees;  // its angle, y downwards
    };
    const Case cases[] = {
        {200, 110, 200, 100, 0},  {200, 141, 200, 100, 0},   // 22.3°: still across
        {200, 142, 171, 171, 45}, {200, 160, 180, 180, 45},  // 29.5°, as a user drew it
        {110, 200, 100, 200, 90}, {90, 190, 100, 190, 90},
        {40, 160, 40, 160, 135},  {0, 90, 0, 100, 180},
        {30, 40, 35, 35, 225},    {100, 0, 100, 0, 270},
        {150, 40, 155, 45, 315},  {150.4, 149.6, 150, 150, 45},
        {101, 102, 102, 102, 45},  // a diagonal's distance rounded once, for both
    };
    for (const Case& c : cases) {
        const SnappedPoint end = SnapToEighthTurns(100, 100, c.x, c.y);
        EXPECT_EQ(end, (SnappedPoint{c.sx, c.sy})) << c.x << ", " << c.y;
        double angle = std::atan2(end.y - 100, end.x - 100) * 180 / M_PI;
        if (angle < 0) angle += 360;
        EXPECT_NEAR(angle, c.degrees, 1e-9) << c.x << ", " << c.y;
    }
    EXPECT_EQ(SnapToEighthTurns(5, 7, 5, 7), (SnappedPoint{5, 7}));
}

}  // namespace
}  // namespace nubiro
