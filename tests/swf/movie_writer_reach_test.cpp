// Segments as far as a stroke can reach, read back from the written movie: long deltas become
// several edges that end exactly where the segment ends, and negative starts keep their sign.
#include <gtest/gtest.h>

#include <vector>

#include "document/document.h"
#include "document/stroke.h"
#include "support/fresh_program.h"
#include "swf/movie_reader.h"
#include "swf/movie_writer.h"

namespace nubiro {
namespace {

struct ReachCase {
    Segment segment;
    std::size_t edges;
};

TEST(MovieWriterReachTest, EdgesAddUpToTheSegment) {
    constexpr std::int32_t Far = MaxPointerReach * 20;
    const std::vector<ReachCase> cases = {
        {{2000, 2000, 1000, -400, 1}, 1},
        {{0, 0, 32768, -32768, 1}, 1},  // beyond 16 bits, within one 17-bit edge
        {{0, 0, 65535, 65535, 1}, 1},
        {{0, 0, 65536, 0, 1}, 2},
        {{-Far, -Far, 2 * Far, 2 * Far - 1, 1}, 20},
        {{Far, -7, -2 * Far, 131071, 1}, 20},
        {{-4, -65536, 3, 200000, 1}, 4},
    };
    for (const auto& c : cases) {
        testing::StartFreshProgram();
        Segments[1] = c.segment;
        SegmentCount = 2;
        BuildMovie();
        const auto read = ReadMovie({MovieBuffer.data(), static_cast<std::size_t>(MovieLength)});
        std::fill_n(MovieBuffer.begin(), MovieLength, std::uint8_t{0});
        ASSERT_TRUE(read.ok) << read.error;
        ASSERT_EQ(read.movie.Shapes.size(), 1u);
        const auto& edges = read.movie.Shapes[0].Edges;
        ASSERT_EQ(edges.size(), c.edges) << c.segment.DX;
        std::int32_t x = c.segment.X, y = c.segment.Y;
        for (const auto& edge : edges) {
            EXPECT_EQ(edge.FromX, x);
            EXPECT_EQ(edge.FromY, y);
            EXPECT_FALSE(edge.Curved);
            EXPECT_EQ(edge.LineStyle, 1);
            x = edge.ToX;
            y = edge.ToY;
        }
        EXPECT_EQ(x, c.segment.X + c.segment.DX);
        EXPECT_EQ(y, c.segment.Y + c.segment.DY);
    }
}

// Only a hand-set table holds a segment of no style or of one past the table; the movie leaves
// it out, as the SVG picture does, rather than write a style number its field cannot hold.
TEST(MovieWriterReachTest, OnlyLiveSegmentsOfListedStylesAreWritten) {
    testing::StartFreshProgram();
    StyleTop = 1;
    StyleWidth[1] = 3;
    Segments[1] = {100, 100, 20, 0, 1};
    Segments[2] = {200, 100, 20, 0, 0};
    Segments[3] = {300, 100, 20, 0, 3};
    Segments[4] = {400, 100, 20, 0, 2};
    Segments[5] = {500, 100, 20, 0, 1};
    Erased[5] = true;
    SegmentCount = 6;
    BuildMovie();
    const auto read = ReadMovie({MovieBuffer.data(), static_cast<std::size_t>(MovieLength)});
    std::fill_n(MovieBuffer.begin(), MovieLength, std::uint8_t{0});
    ASSERT_TRUE(read.ok) << read.error;
    const auto& edges = read.movie.Shapes.at(0).Edges;
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(edges[0].FromX, 100);
    EXPECT_EQ(edges[0].LineStyle, 1);
    EXPECT_EQ(edges[1].FromX, 400);
    EXPECT_EQ(edges[1].LineStyle, 2);
}

TEST(MovieWriterReachTest, TheLargestDocumentFitsTheBuffers) {
    testing::StartFreshProgram();
    constexpr std::int32_t Far = MaxPointerReach * 20;
    for (std::int32_t i = 1; i <= MaxStyleIndex; ++i) {
        StyleWidth[i] = 12;
        StyleColor[i] = i;
    }
    StyleTop = MaxStyleIndex;
    for (std::int32_t k = 1; k <= MaxSegmentIndex; ++k) {
        Segments[k] = {-Far, Far, 2 * Far, -2 * Far, MaxStyleIndex + 1};
    }
    SegmentCount = MaxSegmentIndex + 1;
    BuildMovie();
    EXPECT_LE(MovieLength, static_cast<std::int32_t>(MovieBuffer.size()));
    const auto read = ReadMovie({MovieBuffer.data(), static_cast<std::size_t>(MovieLength)});
    std::fill_n(MovieBuffer.begin(), MovieLength, std::uint8_t{0});
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.movie.Shapes.size(), 1u);
    EXPECT_EQ(read.movie.Shapes[0].Edges.size(), std::size_t{MaxSegmentIndex} * 20);
    EXPECT_EQ(read.movie.Shapes[0].Edges.back().ToX, Far);
    EXPECT_EQ(read.movie.Shapes[0].Edges.back().LineStyle, MaxStyleIndex + 1);
}

}  // namespace
}  // namespace nubiro
