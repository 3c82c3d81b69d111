// The replay movie: its bytes for a small drawing, which segments each frame brings for a table
// of drawings and frame counts, the stacking of its shapes, and its size beside the movie.
#include "swf/replay_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "document/document.h"
#include "document/replay_order.h"
#include "support/bytes.h"
#include "support/fresh_program.h"
#include "support/largest_document.h"
#include "swf/movie_reader.h"
#include "swf/movie_writer.h"

namespace nubiro {
namespace {

using testing::Bytes;
using testing::Hex;

class ReplayWriterTest : public ::testing::Test {
  protected:
    void SetUp() override { testing::StartFreshProgram(); }
    void AddSegment(Segment segment) { Segments[SegmentCount++] = segment; }

    Movie ReadFrame(const Bytes& movie, std::uint32_t frame) {
        const MovieReadResult read = ReadMovie(movie, frame);
        EXPECT_TRUE(read.ok) << "frame " << frame << ": " << read.error;
        return read.movie;
    }
};

// The start X of every edge the frame shows, in depth order.
std::vector<std::int32_t> ShownStarts(const Movie& movie) {
    std::vector<std::int32_t> starts;
    for (const PlacedShape& placed : movie.DisplayList) {
        for (const ShapeEdge& edge : movie.Shapes[placed.Shape].Edges) starts.push_back(edge.FromX);
    }
    return starts;
}

// Two frames at 2 a second. The red line and its continuation come first, in style 2, but lie
// over the black line of style 1 that comes later: the shapes stack as the styles do.
TEST_F(ReplayWriterTest, SmallDrawingGivesTheseBytes) {
    StyleTop = 1;
    StyleWidth[1] = 3;
    StyleColor[1] = 255;
    AddSegment({2000, 2000, 1000, -400, 2});
    AddSegment({3000, 1600, 20, 0, 2});  // from where the last one ended, with a move all the same
    AddSegment({200, 1000, 40, 60, 1});
    Bytes movie;
    BuildReplayMovie(movie, 1, 2);
    EXPECT_EQ(movie, Hex("46 57 53 05 71 00 00 00 70 00 0F A0 00 00 BB 80 "  // 113 bytes
                         "00 02 02 00 43 02 FF FF FF "                       // 2/s, 2 frames
                         // DefineShape 1: its one style (3 px red), NumLineBits 1, the records.
                         // Each segment sets the style and moves, as the one-frame movie does.
                         "A2 00 01 00 70 00 0F A0 00 00 BB 80 00 01 3C 00 FF 00 00 01 "
                         "25 8F A0 FA 1E 6F A3 38 12 D5 DC 19 03 A5 40 00 "
                         "85 06 02 02 00 01 00 40 00 "  // at depth 2; ShowFrame
                         "9A 00 02 00 70 00 0F A0 00 00 BB 80 00 01 14 00 00 00 00 01 "
                         "25 63 21 F4 75 A8 78 00 "
                         "85 06 02 01 00 02 00 "       // at depth 1, under the red line
                         "02 03 07 00 40 00 00 00"));  // DoAction Stop, ShowFrame, End
}

TEST_F(ReplayWriterTest, FramesBringTheLiveSegmentsInTheirOrder) {
    const struct {
        std::int32_t segments;
        std::vector<std::int32_t> erased;
        std::int32_t seconds, rate;
        std::vector<std::int32_t> shown;  // live segments each frame shows
    } cases[] = {
        {0, {}, 1, 2, {0, 0}},
        {1, {}, 1, 3, {1, 1, 1}},
        {2, {}, 1, 5, {1, 1, 2, 2, 2}},
        {5, {}, 1, 2, {3, 5}},
        {10, {2, 5, 9}, 1, 3, {3, 5, 7}},
        {3, {1, 2, 3}, 2, 1, {0, 0}},
        {12, {}, 1, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const auto& c : cases) {
        testing::StartFreshProgram();
        std::vector<std::int32_t> live;
        for (std::int32_t k = 1; k <= c.segments; ++k) {
            AddSegment({100 * k, 100, 20, 20, 1});
            Erased[k] = std::count(c.erased.begin(), c.erased.end(), k) != 0;
            if (!Erased[k]) live.push_back(100 * k);
        }
        Bytes movie;
        BuildReplayMovie(movie, c.seconds, c.rate);
        const auto frames = static_cast<std::uint32_t>(c.shown.size());
        for (std::uint32_t frame = 1; frame <= frames; ++frame) {
            const Movie read = ReadFrame(movie, frame);
            EXPECT_EQ(read.FrameCount, frames);
            EXPECT_EQ(read.FrameRate, c.rate);
            const std::vector<std::int32_t> expected(live.begin(),
                                                     live.begin() + c.shown[frame - 1]);
            EXPECT_EQ(ShownStarts(read), expected) << c.segments << " segments, frame " << frame;
        }
        EXPECT_FALSE(ReadMovie(movie, frames + 1).ok);
    }
}

// Every style of a frame gets its own shape, at a depth among the shapes of its style, so the
// last frame stacks its lines as the one-frame movie does.
TEST_F(ReplayWriterTest, ShapesStackAsTheStylesDo) {
    StyleTop = 2;
    for (std::int32_t k = 1; k <= 9; ++k) AddSegment({100 * k, 100, 20, 20, 3 - k % 3});
    Bytes movie;
    BuildReplayMovie(movie, 1, 3);
    const Movie last = ReadFrame(movie, 3);
    std::vector<std::int32_t> styles;
    for (const PlacedShape& placed : last.DisplayList) {
        const MovieShape& shape = last.Shapes[placed.Shape];
        ASSERT_EQ(shape.Groups.size(), 1u);
        ASSERT_EQ(shape.Groups[0].Lines.size(), 1u);  // only the style the shape uses
        for (const ShapeEdge& edge : shape.Edges)
            styles.push_back(Segments[edge.FromX / 100].Style);
    }
    EXPECT_EQ(styles, (std::vector<std::int32_t>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
}

// More shapes than 16-bit ids and depths allow: each frame holds one shape of all its styles.
TEST_F(ReplayWriterTest, TooManyShapesGiveOneShapeAFrame) {
    StyleTop = 1;
    for (std::int32_t k = 1; k <= 72000; ++k) AddSegment({20 * (k % 900), 20, 20, 20, 1 + k % 2});
    Bytes movie;
    BuildReplayMovie(movie, MaxReplaySeconds, MaxReplayRate);
    const Movie last = ReadFrame(movie, MaxReplayFrames);
    EXPECT_EQ(last.DisplayList.size(), static_cast<std::size_t>(MaxReplayFrames));
    std::size_t edges = 0;
    for (const MovieShape& shape : last.Shapes) edges += shape.Edges.size();
    EXPECT_EQ(edges, 72000u);
}

// Each segment is written as the one-frame movie writes it; a shape's single style takes one
// bit where the movie's table takes four, which pays for the shapes' headers.
TEST_F(ReplayWriterTest, FreehandReplayIsAboutTheMoviesSize) {
    testing::FillFreehandDocument(100000, 12);
    BuildMovie();
    const std::int32_t exported = MovieLength;
    Bytes movie;
    BuildReplayMovie(movie, DefaultReplaySeconds, DefaultReplayRate);
    EXPECT_LE(static_cast<double>(movie.size()), 1.2 * exported);
    RecordProperty("replay_bytes", static_cast<int>(movie.size()));
    RecordProperty("movie_bytes", exported);
}

}  // namespace
}  // namespace nubiro
