// The line shown at a point is the one the movie draws last there: the highest style, then the
// latest segment; erased lines and white are passed over.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "document/document.h"
#include "document/line_pick.h"
#include "support/fresh_program.h"

namespace nubiro {
namespace {

// Segments in pixels: a line from (x, y) by (dx, dy) of a style.
void AddLine(int x, int y, int dx, int dy, std::int32_t style) {
    Segments[SegmentCount] = {20 * x, 20 * y, 20 * dx, 20 * dy, style};
    ++SegmentCount;
}

class LinePick : public ::testing::Test {
  protected:
    void SetUp() override {
        ZeroDocumentState();
        SegmentCount = 1;
        StyleTop = 2;
        StyleWidth[0] = 1;           // style 1
        StyleWidth[1] = 6;           // style 2
        StyleWidth[2] = 2;           // style 3
        AddLine(10, 50, 100, 0, 2);  // 1: across, 6 pixels wide
        AddLine(50, 10, 0, 100, 1);  // 2: down through it, drawn later, a lower style
        AddLine(80, 10, 0, 100, 3);  // 3: down, the highest style
        AddLine(80, 20, 0, 10, 3);   // 4: over 3, the same style, later
    }
};

TEST_F(LinePick, TheLineOnTopWins) {
    struct Case {
        double x, y;
        std::int32_t line;
    };
    const std::vector<Case> cases = {
        {50, 50, 1},    // the wider line's higher style lies over the later one
        {50, 30, 2},    // the later line alone
        {80, 50, 3},    // the highest style over the wide line
        {80, 25, 4},    // within a style, the later segment
        {30, 53, 1},    // inside half the width
        {30, 53.5, 0},  // just past it
        {113, 50, 1},   // round end: 3 pixels past the end
        {113, 53, 0},   // beyond the round end's corner
        {200, 200, 0},  // white
        {50.5, 80, 2},  // a 1-pixel line covers half a pixel either side
        {51, 80, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TopmostLineAt(c.x, c.y), c.line) << c.x << ", " << c.y;
}

TEST_F(LinePick, ErasedLinesAndUnlistedStylesAreNotShown) {
    Erased[1] = true;
    EXPECT_EQ(TopmostLineAt(50, 50), 2);
    Segments[2].Style = 9;  // past the styles the movie lists
    EXPECT_EQ(TopmostLineAt(50, 30), 0);
}

}  // namespace
}  // namespace nubiro
