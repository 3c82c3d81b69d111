// A drawing clipped to part of the picture leaves out the strokes that reach none of its rows, and
// every pixel of the clip comes out as a drawing of the whole picture gives it.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "drawings.h"
#include "render/movie_render.h"
#include "support/movie_samples.h"
#include "written_movie.h"

namespace nubiro {
namespace {

using testing::Bytes;
using testing::HandMadeMovie;
using testing::PlaceObject2;
using testing::Read;
using testing::SwfBytes;
using testing::Tag;

constexpr std::int32_t StageWidth = 8000;  // twips: 400 × 300 pixels
constexpr std::int32_t StageHeight = 6000;

// Lines from point to point, each taken at random within the given box of twips.
struct Walk {
    int edges;
    std::int32_t left, top, right, bottom;
};

void AddWalk(SwfBytes& shape, const Walk& walk, int line, int lineBits, std::mt19937& random) {
    const auto between = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    std::int32_t x = between(walk.left, walk.right);
    std::int32_t y = between(walk.top, walk.bottom);
    shape.Change({.move = true, .x = x, .y = y, .line = line}, 0, lineBits);
    for (int i = 0; i < walk.edges; ++i) {
        const std::int32_t toX = between(walk.left, walk.right);
        const std::int32_t toY = between(walk.top, walk.bottom);
        shape.Line(toX - x, toY - y);
        x = toX;
        y = toY;
    }
}

// Shapes of one pen each, placed one over another as a replay's frames place them, so that runs
// of one pen join: the first has more edges than a piece holds, and some lie in the lower right
// corner alone, one of them in another pen between two of the joined pen, so that leaving a
// corner's strokes out must change neither how the others join nor how they stack.
Bytes JoinedPensMovie() {
    struct Placed {
        int width;  // twips
        std::uint8_t grey;
        Walk walk;
    };
    const Walk corner{20, 7000, 5200, 8000, 6000};
    const std::vector<Placed> shapes{{40, 30, {2500, 0, 0, StageWidth, StageHeight}},
                                     {40, 30, {30, 0, 0, StageWidth, 6000}},
                                     {40, 30, corner},
                                     {40, 30, {30, 0, 0, StageWidth, StageHeight}},
                                     {40, 90, corner},
                                     {40, 30, {30, 0, 0, StageWidth, StageHeight}},
                                     {400, 120, {10, 0, 0, StageWidth, StageHeight}},
                                     {40, 30, {20, 0, 0, StageWidth, StageHeight}}};
    std::mt19937 random(21);
    std::vector<Bytes> tags;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Placed& placed = shapes[i];
        const auto id = static_cast<int>(i) + 1;
        SwfBytes shape;
        shape.U16(id).Rect(0, StageWidth, 0, StageHeight).U8(0).U8(1).U16(placed.width);
        shape.U8(placed.grey).U8(placed.grey).U8(placed.grey).U8(0x01);
        AddWalk(shape, placed.walk, 1, 1, random);
        tags.push_back(Tag(2, shape.EndShape().bytes()));
        tags.push_back(PlaceObject2(id, id));
    }
    return HandMadeMovie(StageWidth, StageHeight, tags);
}

// Translucent pens, thin and wide, crossing one another and themselves.
Bytes TranslucentPensMovie() {
    SwfBytes shape;
    shape.U16(1).Rect(0, StageWidth, 0, StageHeight).U8(0).U8(3);
    shape.U16(20).U8(200).U8(30).U8(30).U8(128);   // 1 pixel, red at half opacity
    shape.U16(300).U8(20).U8(40).U8(220).U8(77);   // 15 pixels, blue, less opaque
    shape.U16(1200).U8(20).U8(200).U8(40).U8(60);  // 60 pixels, green
    shape.U8(0x02);                                // no bits for fills, two for lines
    std::mt19937 random(5);
    for (int line = 1; line <= 3; ++line) {
        AddWalk(shape, {25, 0, 0, StageWidth, StageHeight}, line, 2, random);
    }
    return HandMadeMovie(StageWidth, StageHeight,
                         {Tag(32, shape.EndShape().bytes()), testing::PlaceObject2(1, 1)});
}

struct ClipCase {
    std::string name;
    Movie movie;
};

std::vector<ClipCase> ClipCases() {
    std::vector<ClipCase> cases;
    cases.push_back({"dense default pen",
                     testing::WrittenMovie(400, 300, testing::DenseFreehand(3000, 400, 300, 3))});
    cases.push_back(
        {"wide pens", testing::WrittenMovie(400, 300, testing::RandomLines(200, 400, 300, 80, 8))});
    cases.push_back({"translucent pens", Read(TranslucentPensMovie())});
    cases.push_back({"fills and curves", Read(testing::CurveAndSquareMovie())});
    cases.push_back({"fills about a wide pen", Read(testing::FillsAroundAWidePenMovie())});
    cases.push_back({"joined runs", Read(JoinedPensMovie())});
    return cases;
}

// Clips of a 400 × 300 picture, and of one as large again and a half.
std::vector<QRect> Clips(QSize size) {
    const int w = size.width();
    const int h = size.height();
    return {QRect(),
            QRect(w / 2, h / 2, 1, 1),
            QRect(w - 1, h - 1, 1, 1),
            QRect(0, 0, 1, h),
            QRect(0, 0, 50, h),
            QRect(w - 30, 0, 30, 40),
            QRect(w * 3 / 10, 0, 3, h),
            QRect(0, h * 5 / 6, w * 3 / 4, h / 6),
            QRect(QPoint(10, 10), QPoint(w * 3 / 4, h * 2 / 3)),
            QRect(w / 4, h / 4, w / 2, h / 2),
            QRect(0, 0, w, h),
            QRect(-10, -10, w + 20, h + 20)};
}

TEST(ClippedDrawingTest, GivesTheWholePictureInsideTheClip) {
    for (const ClipCase& c : ClipCases()) {
        for (const QSize size : {QSize(400, 300), QSize(601, 451)}) {
            QImage whole(size, QImage::Format_RGB32);
            ASSERT_TRUE(RenderMovieOver(c.movie, whole, 1)) << c.name;
            for (const QRect& clip : Clips(size)) {
                for (const int threads : {1, 0}) {
                    QImage picture(size, QImage::Format_RGB32);
                    picture.fill(qRgb(90, 91, 92));
                    const QImage before = picture.copy();
                    ASSERT_TRUE(RenderMovieOver(c.movie, picture, threads, clip)) << c.name;
                    const QRect inside = clip.intersected(picture.rect());
                    const std::string where =
                        c.name + ", " + std::to_string(size.width()) + " wide, clip " +
                        std::to_string(clip.x()) + "," + std::to_string(clip.y()) + " " +
                        std::to_string(clip.width()) + "×" + std::to_string(clip.height());
                    EXPECT_TRUE(inside.isEmpty() || picture.copy(inside) == whole.copy(inside))
                        << where;
                    // Outside the clip a pixel is as it was, or drawn as in the whole picture.
                    int strays = 0;
                    for (int y = 0; y < size.height(); ++y) {
                        for (int x = 0; x < size.width(); ++x) {
                            const QRgb p = picture.pixel(x, y);
                            strays += p != before.pixel(x, y) && p != whole.pixel(x, y) ? 1 : 0;
                        }
                    }
                    EXPECT_EQ(strays, 0) << where;
                }
            }
        }
    }
}

}  // namespace
}  // namespace nubiro
