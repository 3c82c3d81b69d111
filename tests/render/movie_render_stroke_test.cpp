// Where rows meet a stroke, four rows at a time as one by one, and what the runs above a
// rasteriser hide, kept as its invariants say.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "render/movie_render_hidden.h"
#include "render/movie_render_stroke.h"

namespace nubiro {
namespace {

StrokeFrame Frame(float x, float y, float vx, float vy, float halfWidth) {
    const float length2 = vx * vx + vy * vy;
    return {x, y, vx, vy, length2 > 0 ? 1 / length2 : 0.0f, halfWidth + 0.5f};
}

// MeetRows gives every row the bits Meet gives it, for dots, level, upright and slanting
// strokes, at their reach and at the reach of their inside.
TEST(StrokeRowsTest, EveryRowMeetsTheStrokeWhereMeetFindsIt) {
    std::mt19937 random(38);
    const auto between = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    std::vector<StrokeFrame> frames = {Frame(40.5f, 30.25f, 0, 0, 12), Frame(3, 20.5f, 70, 0, 9),
                                       Frame(33.3f, 2, 0, 55, 10.5f)};
    for (int i = 0; i < 60; ++i) {
        frames.push_back(Frame(between(0, 80), between(0, 60), between(-90, 90), between(-70, 70),
                               between(8, 40)));
    }
    constexpr int Top = -5, Bottom = 75;
    std::vector<double> low(Bottom - Top + 1), high(Bottom - Top + 1);
    for (const StrokeFrame& f : frames) {
        for (const double radius : {double{f.reach}, f.reach - 1.0}) {
            const StrokeRows rows(f, radius);
            MeetRows(rows, Top, Bottom, low.data(), high.data());
            for (int row = Top; row <= Bottom; ++row) {
                double one = 0, other = 0;
                rows.Meet(row + 0.5, one, other);
                const auto r = static_cast<std::size_t>(row - Top);
                // Bit for bit: infinities where nothing meets, the same double elsewhere.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(low[r]), std::bit_cast<std::uint64_t>(one))
                    << row;
                EXPECT_EQ(std::bit_cast<std::uint64_t>(high[r]),
                          std::bit_cast<std::uint64_t>(other))
                    << row;
            }
        }
    }
}

// A band of 3 rows, 20 pixels wide (three groups, the last cut at 4 pixels), in which an opaque
// run covers every pixel of groups 0 and 2 in each row but only part of group 1 in the middle one.
TEST(HiddenPixelsTest, HidesWhatTheRunAboveCoversWhollyAndClearsIt) {
    constexpr int Rows = 3, Width = 20;
    constexpr std::size_t Stride = std::size_t{Width / CoverageGroup + 2} * CoverageGroup;
    std::vector<std::uint8_t> above(Rows * Stride, 0);
    for (int row = 0; row < Rows; ++row) {
        std::uint8_t* line = above.data() + row * Stride;
        std::memset(line, 255, Width);
        if (row == 1) line[11] = 200;
    }
    HiddenPixels hidden;
    hidden.Resize(Rows, Stride, Width);
    EXPECT_FALSE(hidden.Any());
    std::vector<std::uint8_t> coverage(Rows * Stride, 0);
    EXPECT_FALSE(
        hidden.HideUnder(above.data(), nullptr, {0, Rows - 1, 0, Width - 1}, coverage.data()));
    ASSERT_TRUE(hidden.Any());
    for (int row = 0; row < Rows; ++row) {
        for (int x = 0; x < Width; ++x) {
            const std::uint8_t want = row == 1 && x == 11 ? 0 : 255;
            EXPECT_EQ(hidden.Levels()[row * Stride + x], want) << row << "," << x;
            EXPECT_EQ(coverage[row * Stride + x], want) << row << "," << x;
        }
    }
    // Group 1 is not hidden in every row; groups 0 and 2 are.
    EXPECT_TRUE(hidden.ColumnsHidden(0, 7));
    EXPECT_TRUE(hidden.ColumnsHidden(16, 19));
    EXPECT_FALSE(hidden.ColumnsHidden(0, 19));
    // Each row's longest run of hidden groups.
    EXPECT_TRUE(hidden.RowHides(0, 0, 19));
    EXPECT_FALSE(hidden.RowHides(1, 0, 8));
    EXPECT_TRUE(hidden.RowHides(1, 0, 7));
    hidden.Clear(coverage.data());
    EXPECT_FALSE(hidden.Any());
    EXPECT_FALSE(hidden.ColumnsHidden(0, 7));
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        EXPECT_EQ(hidden.Levels()[i], 0) << i;
        EXPECT_EQ(coverage[i], 0) << i;
    }
    // Covered wholly everywhere: every pixel of the band is hidden.
    std::memset(above.data() + Stride + 11, 255, 1);
    EXPECT_TRUE(
        hidden.HideUnder(above.data(), nullptr, {0, Rows - 1, 0, Width - 1}, coverage.data()));
    EXPECT_TRUE(hidden.ColumnsHidden(0, 19));
}

}  // namespace
}  // namespace nubiro
