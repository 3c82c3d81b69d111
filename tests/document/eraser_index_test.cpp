// The eraser finds the lines it takes through an index of where they lie. These tests hold it to
// a plain search of every segment with the eraser's own test, on drawings of every line width.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "document/document.h"
#include "document/movie_reach.h"
#include "document/session.h"
#include "document/stroke.h"
#include "support/fresh_program.h"

namespace nubiro {
namespace {

// Widths about those at which a line's reach doubles, and the widest a style holds.
constexpr std::array<int, 22> Widths = {0,  1,  2,  5,  6,   7,   12,  13,  14,  29,  30,
                                        31, 61, 62, 63, 125, 126, 127, 200, 253, 254, 255};

class Drawing {
  public:
    explicit Drawing(unsigned seed) : random_(seed) {}

    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    // A coordinate in twips: mostly about a boundary of cells 8, 16, … 1024 pixels wide, else
    // anywhere over the canvas and past it, now and then far beyond what a movie writes.
    std::int32_t Coordinate() {
        switch (Between(0, 9)) {
            case 0:
                return Between(-3, 3) * MaxMovieCoordinate / 2 + Between(-40, 40);
            case 1:
            case 2:
            case 3:
                return 20 * Between(-50, 1100) + Between(0, 19);
            default:
                return 20 * ((8 << Between(0, 7)) * Between(0, 8) + Between(-3, 3)) +
                       Between(-19, 19);
        }
    }

    std::int32_t Delta() {
        switch (Between(0, 9)) {
            case 0:
                return 0;  // a dot
            case 1:
                return Between(-3, 3) * MaxMovieDelta / 2;
            case 2:
            case 3:
                return Between(-20000, 20000);
            default:
                return Between(-200, 200);
        }
    }

    void AddStyle() {
        if (StyleTop >= MaxStyleIndex) return;
        ++StyleTop;
        StyleWidth[StyleTop] = static_cast<std::uint8_t>(Widths[Between(0, Widths.size() - 1)]);
    }

    // Mostly a listed style, now and then one before or past the table.
    std::int32_t Style() {
        const int roll = Between(0, 19);
        if (roll == 0) return Between(-1, 0);
        if (roll == 1) return StyleTop + Between(2, 4);
        return Between(1, StyleTop + 1);
    }

    void AddSegments(int count) {
        for (int i = 0; i < count && SegmentCount <= MaxSegmentIndex; ++i) {
            Segments[SegmentCount++] = {Coordinate(), Coordinate(), Delta(), Delta(), Style()};
        }
    }

    void MakeAfresh(int segments) {
        testing::StartFreshProgram();
        StyleTop = -1;
        for (int i = Between(1, 12); i > 0; --i) AddStyle();
        AddSegments(segments);
    }

    // One of the ways the tables change between eraser strokes: a stroke added, a new pen, a pen
    // made wider under its number, an undo, a line moved.
    void Change() {
        switch (Between(0, 4)) {
            case 0:
                AddSegments(Between(1, 300));
                break;
            case 1:
                AddStyle();
                AddSegments(Between(0, 20));
                break;
            case 2:
                StyleWidth[Between(0, StyleTop)] =
                    static_cast<std::uint8_t>(Widths[Between(0, Widths.size() - 1)]);
                break;
            case 3:
                SegmentCount = Between(1, SegmentCount);
                break;
            default:
                Segments[Between(1, std::max(SegmentCount - 1, 1))].X = Coordinate();
                break;
        }
    }

    // Where the pointer is: about a cell boundary, anywhere, just within or past a line's edge,
    // on a grid finer than a pixel now and then.
    StrokePoint Pointer() {
        PointGrid = 1 << Between(0, 2);
        const double fraction = Between(0, 7) / 8.0;
        if (Between(0, 2) == 0 && SegmentCount > 1) return NearEdgeOf(Between(1, SegmentCount - 1));
        if (Between(0, 1) == 0) return {Between(0, 1100) + fraction, Between(0, 1100) + fraction};
        auto near = [&] { return std::max(Coordinate() / 20.0 - 5 + fraction, 0.0); };
        return {near(), near()};
    }

  private:
    // The eraser's square with its middle about as far from a point of the line as the line's
    // edge, in a random direction.
    StrokePoint NearEdgeOf(std::int32_t k) {
        const Segment s = ClampedSegment(Segments[k]);
        const double along = Between(0, 16) / 16.0;
        const double angle = Between(0, 359) * 3.14159265358979 / 180;
        const int style = Segments[k].Style;
        const int width = style >= 1 && style <= StyleTop + 1 ? StyleWidth[style - 1] : 1;
        const double reach = std::max(width, 1) / 2.0 + 5 + Between(-40, 40) / 10.0;
        const double x = (s.X + along * s.DX) / 20 + reach * std::cos(angle) - 5;
        const double y = (s.Y + along * s.DY) / 20 + reach * std::sin(angle) - 5;
        return {std::max(x, 0.0), std::max(y, 0.0)};
    }

    std::mt19937 random_;
};

using Flags = std::array<bool, MaxSegmentIndex + 1>;

// The erased flags after an eraser move at the point: every drawn segment the square meets as
// drawn, found by testing each one, besides those erased before.
Flags ErasedAfterSearch(StrokePoint at) {
    const double left = PointOnGrid(at.X);
    const double top = PointOnGrid(at.Y);
    Flags erased = Erased;
    for (std::int32_t k = 1; k < SegmentsEnd(); ++k) {
        if (SegmentDrawn(k) &&
            LineMeetsBox(k, left, top, left + EraserReach - 1, top + EraserReach - 1)) {
            erased[k] = true;
        }
    }
    return erased;
}

class EraserIndexTest : public ::testing::TestWithParam<unsigned> {
  protected:
    void SetUp() override { testing::StartFreshProgram(); }
};

TEST_P(EraserIndexTest, TakesWhatASearchOfEverySegmentTakes) {
    Drawing drawing(GetParam());
    drawing.MakeAfresh(800);
    std::int32_t taken = 0;
    for (int stroke = 0; stroke < 30; ++stroke) {
        if (stroke % 10 == 9) {
            drawing.MakeAfresh(drawing.Between(0, 1500));
        } else if (stroke > 0) {
            drawing.Change();
        }
        Erased.fill(false);
        for (std::int32_t k = 1; k < SegmentsEnd(); ++k) Erased[k] = drawing.Between(0, 19) == 0;
        StartStrokePoints(0, 0);
        for (int move = 0; move < 40; ++move) {
            const StrokePoint at = drawing.Pointer();
            const Flags expected = ErasedAfterSearch(at);
            const auto before = std::count(Erased.begin(), Erased.begin() + SegmentsEnd(), true);
            EraseAt(at.X, at.Y);
            ASSERT_TRUE(Erased == expected)
                << "stroke " << stroke << ", move at " << at.X << ", " << at.Y << " (grid "
                << PointGrid << "), segment "
                << std::mismatch(Erased.begin(), Erased.end(), expected.begin()).first -
                       Erased.begin();
            taken += static_cast<std::int32_t>(
                std::count(Erased.begin(), Erased.begin() + SegmentsEnd(), true) - before);
        }
    }
    EXPECT_GT(taken, 100);  // the drawings give the eraser lines to take, not only misses
}

INSTANTIATE_TEST_SUITE_P(Drawings, EraserIndexTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));

// Lines 255 pixels wide reach 127.5 pixels from their centre lines, over many cells of any
// size, and past the canvas's largest size at the right end.
TEST(EraserReach, AWideLineIsTakenFromAsFarAsItIsDrawn) {
    testing::StartFreshProgram();
    ScaleX = ScaleY = 20.0;
    ASSERT_TRUE(FindOrAddStyle(255, 0));
    StartStrokePoints(300, 500);
    ASSERT_TRUE(AppendStroke(900, 500));
    for (int i = 0; i < 100; ++i) {  // one-pixel dots about, far from the square
        Segments[SegmentCount++] = {20 * (i * 10), 20 * 900, 0, 0, 1};
    }
    struct Reach {
        double x, y;
        bool hits;
    };
    const std::vector<Reach> cases = {
        {600, 627, true},    // the square's top 127 pixels below the centre line
        {600, 628, false},   //
        {600, 363, true},    // its bottom 127 pixels above
        {600, 362, false},   //
        {1027, 495, true},   // its left side on the round end, past 1024 pixels
        {1028, 495, false},  //
        {163, 495, true},    // its right side on the start's round end
        {162, 495, false},   //
        {990, 590, true},    // its corner 90, 90 from the end: 127.3 away
        {991, 591, false},   // 91, 91 from it: 128.7 away, though inside a square end
    };
    for (const auto& c : cases) {
        Erased.fill(false);
        StartStrokePoints(c.x, c.y);
        EraseAt(c.x, c.y);
        EXPECT_EQ(Erased[1], c.hits) << c.x << ", " << c.y;
    }
}

// A segment naming a style past the table is drawn a pixel wide; a new pen that fills that
// number draws it with the pen's width, and the eraser takes it there.
TEST(EraserReach, ALineTakesTheWidthOfTheStyleThatComesToItsNumber) {
    testing::StartFreshProgram();
    StyleTop = 0;
    StyleWidth[0] = 1;
    Segments[1] = {20 * 100, 20 * 100, 20 * 100, 0, 2};
    SegmentCount = 2;
    StartStrokePoints(150, 105);
    EraseAt(150, 105);  // not drawn
    EXPECT_FALSE(Erased[1]);
    StyleTop = 1;
    StyleWidth[1] = 40;
    StartStrokePoints(150, 115);
    EraseAt(150, 115);  // 15 pixels below the centre line, within the 20 it now reaches
    EXPECT_TRUE(Erased[1]);
}

}  // namespace
}  // namespace nubiro
