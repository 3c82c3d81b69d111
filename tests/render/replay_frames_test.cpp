// The replay read and drawn frame by frame: each frame is exactly the picture of the one-frame
// movie of the live segments the replay order has brought by then, and the last one the exported
// movie's.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "document/document.h"
#include "document/replay_order.h"
#include "render/movie_render.h"
#include "support/fresh_program.h"
#include "support/largest_document.h"
#include "swf/movie_reader.h"
#include "swf/movie_writer.h"
#include "swf/replay_writer.h"

namespace nubiro {
namespace {

QImage Drawn(std::span<const std::uint8_t> file, std::uint32_t frame) {
    const MovieReadResult read = ReadMovie(file, frame);
    EXPECT_TRUE(read.ok) << read.error;
    return RenderMovie(read.movie, StageSize(read.movie));
}

// The exported movie's picture of the first `shown` live segments: the later ones erased.
QImage MovieOfFirst(std::int32_t shown) {
    const auto kept = Erased;
    for (std::int32_t i = shown; i < ReplayLength; ++i) Erased[ReplaySegments[i]] = true;
    BuildMovie();
    const QImage picture = Drawn({MovieBuffer.data(), static_cast<std::size_t>(MovieLength)}, 1);
    Erased = kept;
    return picture;
}

int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

void AddStroke(std::int32_t x, std::int32_t y, std::int32_t stepX, std::int32_t stepY,
               std::int32_t style, bool erased = false) {
    for (std::int32_t i = 0; i < 10; ++i) {
        const std::int32_t wobble = i % 2 == 0 ? 40 : -40;  // two pixels across the stroke
        const std::int32_t dx = stepX + (stepY != 0 ? wobble : 0);
        const std::int32_t dy = stepY + (stepX != 0 ? wobble : 0);
        Erased[SegmentCount] = erased;
        Segments[SegmentCount++] = {x, y, dx, dy, style};
        x += dx;
        y += dy;
    }
}

// Three pens: thin black, wide blue, wider orange.
void SetPens() {
    testing::StartFreshProgram();
    CanvasWidth = 200;
    CanvasHeight = 150;
    StyleTop = 2;
    StyleWidth[0] = 1;
    StyleWidth[1] = 4;
    StyleWidth[2] = 9;
    StyleColor[1] = 0xFF0000;
    StyleColor[2] = 0x0088CC;
}

// Seven strokes of ten segments, one a frame; strokes of one pen lie apart, strokes of other
// pens cross them drawn before and after them, and erased strokes lie among them.
TEST(ReplayFrames, EachFrameIsTheMovieOfTheSegmentsShownSoFar) {
    SetPens();
    AddStroke(200, 400, 360, 0, 3);  // orange, across
    AddStroke(600, 200, 0, 260, 1);  // black, down under it
    AddStroke(1200, 2800, 0, -240, 3, true);
    AddStroke(1400, 200, 0, 260, 2);    // blue, down between them
    AddStroke(200, 2400, 360, 0, 3);    // orange, across all three
    AddStroke(2400, 2800, 0, -240, 2);  // blue, up under both oranges
    AddStroke(200, 200, 360, 240, 1, true);
    AddStroke(3200, 200, 0, 260, 1);  // black, down
    AddStroke(1900, 200, 0, 260, 2);  // blue, down
    std::vector<std::uint8_t> movie;
    BuildReplayMovie(movie, 1, 7);
    ListReplaySegments();
    ASSERT_EQ(ReplayLength, 70);
    for (std::uint32_t frame = 1; frame <= 7; ++frame) {
        EXPECT_EQ(Drawn(movie, frame), MovieOfFirst(10 * static_cast<std::int32_t>(frame)))
            << "frame " << frame;
    }
    BuildMovie();
    EXPECT_EQ(Drawn(movie, 7),
              Drawn({MovieBuffer.data(), static_cast<std::size_t>(MovieLength)}, 1));
}

// Where a frame ends inside a stroke, or a stroke crosses an earlier one of its pen, the shapes
// of one pen still draw as one union: every frame is exactly the one-frame movie's picture.
TEST(ReplayFrames, FramesInsideStrokesAreTheMovieOfTheirSegments) {
    SetPens();
    std::mt19937 random(3);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int stroke = 0; stroke < 12; ++stroke) {
        const std::int32_t style = between(1, 3);
        std::int32_t x = 20 * between(0, 199);
        std::int32_t y = 20 * between(0, 149);
        for (int i = 0; i < 25; ++i) {
            const std::int32_t dx = 20 * between(-8, 8);
            const std::int32_t dy = 20 * between(-8, 8);
            Erased[SegmentCount] = between(0, 9) == 0;
            Segments[SegmentCount++] = {x, y, dx, dy, style};
            x += dx;
            y += dy;
        }
    }
    std::vector<std::uint8_t> movie;
    BuildReplayMovie(movie, 1, 7);
    for (std::uint32_t frame = 1; frame <= 7; ++frame) {
        const QImage replayed = Drawn(movie, frame);
        const QImage expected = MovieOfFirst(ReplayShown(static_cast<std::int32_t>(frame), 7));
        EXPECT_EQ(LargestDifference(replayed, expected), 0) << "frame " << frame;
    }
}

// The replay's last frame is the exported movie's picture, byte for byte, at 1× and 2×, for
// drawings small and dense and replays short and long.
TEST(ReplayFrames, LastFrameIsTheExportedMoviesPicture) {
    const struct {
        const char* drawing;
        std::int32_t segments, pens, seconds, rate;
    } cases[] = {
        {"one freehand pen", 400, 1, 1, 12},
        {"freehand in twelve pens", 3000, 12, 10, 12},
        {"dense 1-pixel freehand", 100000, 1, 10, 12},
        {"dense freehand in twelve pens", 100000, 12, 10, 12},
        {"dense freehand at 60 frames a second", 100000, 12, 20, 60},
    };
    for (const auto& c : cases) {
        testing::StartFreshProgram();
        testing::FillFreehandDocument(c.segments, c.pens);
        std::vector<std::uint8_t> replay;
        BuildReplayMovie(replay, c.seconds, c.rate);
        BuildMovie();
        const std::vector<std::uint8_t> exported(MovieBuffer.begin(),
                                                 MovieBuffer.begin() + MovieLength);
        const auto frames = static_cast<std::uint32_t>(c.seconds * c.rate);
        for (const double scale : {1.0, 2.0}) {
            const MovieReadResult last = ReadMovie(replay, frames);
            const MovieReadResult one = ReadMovie(exported, 1);
            ASSERT_TRUE(last.ok && one.ok) << c.drawing;
            const QImage replayed = RenderMovie(last.movie, StageSize(last.movie, scale));
            const QImage picture = RenderMovie(one.movie, StageSize(one.movie, scale));
            ASSERT_FALSE(picture.isNull()) << c.drawing;
            EXPECT_TRUE(replayed == picture)
                << c.drawing << " at " << scale << "x: " << LargestDifference(replayed, picture);
        }
    }
}

}  // namespace
}  // namespace nubiro
