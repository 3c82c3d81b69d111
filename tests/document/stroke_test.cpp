#include "document/stroke.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "document/document.h"
#include "document/line_walk.h"
#include "document/session.h"
#include "support/fresh_program.h"

namespace nubiro {
namespace {

class StrokeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::StartFreshProgram();
        ScaleX = 20.0;
        ScaleY = 20.0;
        ASSERT_TRUE(FindOrAddStyle(1, 0));
    }

    // A straight-line stroke: start and release only.
    static void StraightLine(std::int32_t x0, std::int32_t y0, double x1, double y1) {
        StartStrokePoints(x0, y0);
        ASSERT_TRUE(AppendStroke(x1, y1));
    }

    // Which of `moves` freehand moves (numbered from 1) record a point.
    static std::vector<int> RecordedMoves(int moves, std::int16_t roughness) {
        std::vector<int> recorded;
        StartStrokePoints(0, 0);
        for (int move = 1; move <= moves; ++move) {
            if (RecordMove(move, 0, roughness)) recorded.push_back(move);
        }
        return recorded;
    }
};

TEST_F(StrokeTest, RoughnessThinsFromAFreshCounterAndCarriesOverBetweenStrokes) {
    EXPECT_EQ(RecordedMoves(20, 5), (std::vector<int>{7, 13, 19}));
    // The counter stands at 2 after move 20, so the next stroke records move 5 first.
    EXPECT_EQ(RecordedMoves(12, 5), (std::vector<int>{5, 11}));

    MoveCounter = 0;
    EXPECT_EQ(RecordedMoves(4, 0), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(RecordedMoves(3, 0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(RecordedMoves(3, -1), (std::vector<int>{1, 2, 3}));  // typed roughness
}

TEST_F(StrokeTest, RecordedPointsAreRoundedHalvesToEven) {
    StartStrokePoints(0, 0);
    MoveCounter = 1;
    ASSERT_TRUE(RecordMove(2.5, 3.5, 0));
    EXPECT_EQ(StrokePoints[1].X, 2);
    EXPECT_EQ(StrokePoints[1].Y, 4);
    EXPECT_EQ(PointCount, 2);
}

// Enlarged, the pointer tells parts of a pixel apart; the points keep them, to the twip.
TEST_F(StrokeTest, PointsKeepThePointersGridInWholeTwips) {
    struct Case {
        int grid;
        double pointer;
        std::int32_t twips;
    };
    const std::vector<Case> cases = {
        {1, 10.3, 200},   {1, 10.5, 200},  {2, 10.3, 210},  {2, 10.75, 220}, {4, 10.3, 205},
        {4, 10.125, 200}, {4, 10.13, 205}, {8, 10.13, 202}, {8, 10.2, 205},  {8, -0.2, -5},
    };
    for (const auto& c : cases) {
        PointGrid = c.grid;
        StartStrokePoints(c.pointer, 0);
        MoveCounter = 1;
        ASSERT_TRUE(RecordMove(0, c.pointer, 0));
        ASSERT_TRUE(AppendStroke(c.pointer, c.pointer));
        const Segment& first = Segments[SegmentCount - 2];
        const Segment& last = Segments[SegmentCount - 1];
        EXPECT_EQ(first.X, c.twips) << c.grid << ": " << c.pointer;
        EXPECT_EQ(first.Y + first.DY, c.twips) << c.grid << ": " << c.pointer;
        // The segments join to the twip: the next starts where the last one ended.
        EXPECT_EQ(last.X, first.X + first.DX) << c.grid << ": " << c.pointer;
        EXPECT_EQ(last.X + last.DX, c.twips) << c.grid << ": " << c.pointer;
    }
}

TEST_F(StrokeTest, FindOrAddStyleSharesAPenAndTakesTheHighestMatch) {
    EXPECT_EQ(CurrentStyle, 1);
    ASSERT_TRUE(FindOrAddStyle(3, 255));
    EXPECT_EQ(StyleTop, 1);
    EXPECT_EQ(CurrentStyle, 2);
    ASSERT_TRUE(FindOrAddStyle(3, 255));
    EXPECT_EQ(StyleTop, 1);
    ASSERT_TRUE(FindOrAddStyle(5, 0));
    EXPECT_EQ(StyleTop, 2);
    EXPECT_EQ(CurrentStyle, 3);
    // A duplicate entry, as a read document can hold: the highest index counts.
    StyleTop = 3;
    StyleWidth[3] = 3;
    StyleColor[3] = 255;
    ASSERT_TRUE(FindOrAddStyle(3, 255));
    EXPECT_EQ(CurrentStyle, 4);
}

TEST_F(StrokeTest, AFullStyleTableKeepsThePenOut) {
    StyleTop = MaxStyleIndex;
    CurrentStyle = 7;
    EXPECT_FALSE(FindOrAddStyle(12, 123));
    EXPECT_EQ(StyleTop, MaxStyleIndex);
    EXPECT_EQ(CurrentStyle, 7);
}

TEST_F(StrokeTest, SegmentsAreTwipsWithFlooredDeltas) {
    StraightLine(10, 20, 13, 20);
    ASSERT_EQ(SegmentCount, 2);
    EXPECT_EQ(Segments[1].X, 200);
    EXPECT_EQ(Segments[1].Y, 400);
    EXPECT_EQ(Segments[1].DX, 60);
    EXPECT_EQ(Segments[1].DY, 0);
    EXPECT_EQ(Segments[1].Style, 1);
    EXPECT_EQ(OwnerMap[10][20], 1);
    EXPECT_EQ(OwnerMap[11][20], 1);
    EXPECT_EQ(OwnerMap[12][20], 1);
    EXPECT_EQ(OwnerMap[13][20], 0);  // the end pixel is not the segment's

    // With a fractional factor the start rounds half to even and the delta floors.
    ScaleX = 2.5;
    ScaleY = 0.5;
    StraightLine(1, 3, 4.0, 0.0);
    EXPECT_EQ(Segments[2].X, 2);    // 2.5 → 2
    EXPECT_EQ(Segments[2].Y, 2);    // 1.5 → 2
    EXPECT_EQ(Segments[2].DX, 8);   // floor(10 − 2)
    EXPECT_EQ(Segments[2].DY, -2);  // floor(0 − 2)
}

TEST_F(StrokeTest, EqualPointsGiveNoSegment) {
    StraightLine(5, 5, 5.4, 4.6);  // the release rounds onto the start
    EXPECT_EQ(SegmentCount, 1);

    StartStrokePoints(5, 5);
    MoveCounter = 1;
    RecordMove(5, 5, 0);  // a recorded move on the start pixel
    RecordMove(8, 5, 0);
    ASSERT_TRUE(AppendStroke(8, 5));  // a release on the last recorded pixel
    ASSERT_EQ(SegmentCount, 2);
    EXPECT_EQ(Segments[1].DX, 60);
}

TEST_F(StrokeTest, AFreehandStrokeEndsAtTheReleasePoint) {
    StartStrokePoints(0, 0);
    MoveCounter = 0;
    for (int move = 1; move <= 8; ++move) RecordMove(move, move, 5);  // records move 7 only
    ASSERT_TRUE(AppendStroke(20, 0));
    ASSERT_EQ(SegmentCount, 3);
    EXPECT_EQ(Segments[2].X + Segments[2].DX, 400);
    EXPECT_EQ(Segments[2].Y + Segments[2].DY, 0);
}

TEST_F(StrokeTest, WhereSegmentsCrossTheLaterOneOwnsThePixelAndTheEraserTakesBoth) {
    StraightLine(10, 10, 10, -1);  // upwards: pixels (10, 10) to (10, 0)
    StraightLine(0, 10, 21, 10);   // across it at (10, 10)
    EXPECT_EQ(OwnerMap[10][10], 2);
    EXPECT_EQ(OwnerMap[10][9], 1);

    // The square (10, 10)..(20, 20) meets both lines where they cross, whoever owns the pixel.
    EraseAt(10.0, 10.0);
    EXPECT_TRUE(Erased[1]);
    EXPECT_TRUE(Erased[2]);
}

// A line 12 pixels wide across y = 100 from x = 50 to 150: it reaches 6 pixels about its centre
// line and round its ends. The eraser's square runs from the point 10 pixels right and down.
TEST_F(StrokeTest, TheEraserTakesALineWhereItsSquareMeetsTheLineAsDrawn) {
    ASSERT_TRUE(FindOrAddStyle(12, 0));
    StraightLine(50, 100, 150, 100);
    struct Reach {
        int grid;
        double x, y;
        bool hits;
    };
    const std::vector<Reach> cases = {
        {1, 100, 106, true},     // the square's top on the line's lower edge
        {1, 100, 107, false},    // one pixel below
        {1, 100, 84, true},      // the square's bottom on the upper edge
        {1, 100, 83, false},     //
        {1, 156, 95, true},      // on the end's round cap, straight out
        {1, 157, 95, false},     //
        {1, 154, 104, true},     // the square's corner 4, 4 from the end: 5.7 away
        {1, 155, 105, false},    // 5, 5 from it: 7.1 away, though inside a square end
        {1, 34, 90, true},       // the square's right side on the start's cap
        {1, 33, 90, false},      //
        {1, 99.6, 106.4, true},  // a pointer between pixels counts at the nearest
        {2, 100, 106.5, false},  // at 200 %: half a pixel is one step of the pointer
        {2, 100, 106.2, true},   // the grid brings it to 106
        {2, 100, 83.5, false},   // the bottom at 93.5
        {2, 156.2, 95, true},    // the grid brings it to 156, on the cap
        {2, 156.4, 95, false},   // the grid gives 156.5, half a pixel past it
    };
    for (const auto& c : cases) {
        PointGrid = c.grid;
        Erased.fill(false);
        StartStrokePoints(c.x, c.y);
        EraseAt(c.x, c.y);
        EXPECT_EQ(Erased[1], c.hits) << c.grid << ": " << c.x << ", " << c.y;
    }
}

TEST_F(StrokeTest, TheEraserReachesTenPixelsRightAndDownOnly) {
    StraightLine(50, 50, 51, 50);  // a line one pixel wide and long
    struct Reach {
        double x, y;
        bool hits;
    };
    const std::vector<Reach>
        cases =
            {
                {50, 50, true},     {40, 40, true},  {40, 50, true}, {50, 40, true},
                {39, 50, false},    {50, 39, false}, {51, 50, true}, {50, 51, false},
                {52, 50, false},     // past the round end, which reaches half a pixel
                {39.6, 39.6, true},  // rounding brings 39.6 + 10 to 50
            };
    for (const auto& c : cases) {
        Erased.fill(false);
        EraseAt(c.x, c.y);
        EXPECT_EQ(Erased[1], c.hits) << c.x << ", " << c.y;
    }
}

// The eraser finds lines by where they lie, kept apart from the tables: whatever changed them
// between strokes (a new stroke, an undo, an open, a wider pen under the same number) counts.
TEST_F(StrokeTest, TheEraserFollowsEveryChangeOfTheTablesBetweenStrokes) {
    const auto erases = [](double x, double y) {
        Erased.fill(false);
        StartStrokePoints(x, y);
        EraseAt(x, y);
        return Erased[1] || Erased[2];
    };
    StraightLine(100, 100, 200, 100);
    EXPECT_TRUE(erases(150, 95));
    StraightLine(100, 300, 200, 300);  // added
    EXPECT_TRUE(erases(150, 295));
    Segments[1].Y = 20 * 500;  // moved, as an undo or an open can
    EXPECT_FALSE(erases(150, 95));
    EXPECT_TRUE(erases(150, 495));
    StyleWidth[0] = 12;  // the pen of both now 12 pixels wide
    EXPECT_TRUE(erases(150, 306));
    SegmentCount = 2;  // the second taken back
    EXPECT_FALSE(erases(150, 295));
}

TEST_F(StrokeTest, OwnerCellsOutsideTheMapAreSkipped) {
    StraightLine(-5, 998, 1004, 998);  // runs past both edges of the map
    EXPECT_EQ(OwnerMap[0][998], 1);
    EXPECT_EQ(OwnerMap[1000][998], 1);
    EraseAt(995, 995);  // the window reaches 1005
    EXPECT_TRUE(Erased[1]);
}

TEST_F(StrokeTest, LineWalkVisitsOnePixelPerStepFromTheStart) {
    std::vector<std::pair<int, int>> pixels;
    WalkLine(0, 0, 4, -2, [&](int x, int y) { pixels.emplace_back(x, y); });
    EXPECT_EQ(pixels, (std::vector<std::pair<int, int>>{{0, 0}, {1, -1}, {2, -1}, {3, -2}}));
    pixels.clear();
    WalkLine(3, 3, 3, 3, [&](int x, int y) { pixels.emplace_back(x, y); });
    EXPECT_TRUE(pixels.empty());
}

TEST_F(StrokeTest, AFullPointTableContinuesTheStrokeUnbroken) {
    StartStrokePoints(0, 0);
    MoveCounter = 1;
    for (int move = 1; move <= 1500; ++move) {
        if (StrokePointsFull()) {
            ASSERT_TRUE(FlushStrokePoints());
        }
        RecordMove(move % 2 == 0 ? 0 : 1, move, 0);
    }
    ASSERT_TRUE(AppendStroke(7, 1501));
    ASSERT_EQ(SegmentCount, 1502);
    // The segments join end to start from the first point to the release.
    std::int32_t x = 0, y = 0;
    for (int k = 1; k < SegmentCount; ++k) {
        ASSERT_EQ(Segments[k].X, x) << k;
        ASSERT_EQ(Segments[k].Y, y) << k;
        x += Segments[k].DX;
        y += Segments[k].DY;
    }
    EXPECT_EQ(x, 140);
    EXPECT_EQ(y, 30020);
}

TEST_F(StrokeTest, AFullSegmentTableAddsNothing) {
    SegmentCount = MaxSegmentIndex;  // one slot left
    StartStrokePoints(0, 0);
    MoveCounter = 1;
    RecordMove(5, 0, 0);
    EXPECT_FALSE(AppendStroke(5, 5));  // needs two
    EXPECT_EQ(SegmentCount, MaxSegmentIndex);
    EXPECT_EQ(OwnerMap[0][0], 0);
    StraightLine(0, 0, 5, 5);  // one fits
    EXPECT_EQ(SegmentCount, MaxSegmentIndex + 1);
    StartStrokePoints(0, 0);
    EXPECT_FALSE(AppendStroke(1, 1));
}

TEST_F(StrokeTest, PointsFarOutsideTheCanvasAreHeldWithinReach) {
    StraightLine(-100000, 0, 1e9, 0);
    EXPECT_EQ(Segments[1].X, -MaxPointerReach * 20);
    EXPECT_EQ(Segments[1].DX, 2 * MaxPointerReach * 20);
}

}  // namespace
}  // namespace nubiro
