#include "render/movie_render.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/document.h"
#include "document/stroke.h"
#include "render/document_picture.h"
#include "support/fresh_program.h"
#include "support/movie_samples.h"
#include "swf/bit_writer.h"
#include "swf/movie_reader.h"
#include "swf/movie_writer.h"
#include "written_movie.h"

namespace nubiro {
namespace {

using testing::BlankMovie;
using testing::Bytes;
using testing::Hex;
using testing::Line;
using testing::OneSegmentMovie;
using testing::Read;
using testing::SwfBytes;
using testing::Tag;
using testing::WrittenMovie;

double DistanceToLine(double px, double py, const Line& l) {
    const double dx = l.x1 - l.x0;
    const double dy = l.y1 - l.y0;
    const double lengthSquared = dx * dx + dy * dy;
    const double t =
        lengthSquared == 0
            ? 0
            : std::clamp(((px - l.x0) * dx + (py - l.y0) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(px - (l.x0 + t * dx), py - (l.y0 + t * dy));
}

QRgb RgbOf(std::int32_t colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// How much of the colour a pixel shows over white, 0 to 1, from its most telling channel.
double Coverage(QRgb pixel, QRgb colour) {
    const int pixelChannels[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    const int colourChannels[] = {qRed(colour), qGreen(colour), qBlue(colour)};
    double best = 0;
    for (int i = 0; i < 3; ++i) {
        const int span = 255 - colourChannels[i];
        if (span >= 64) best = std::max(best, double(255 - pixelChannels[i]) / span);
    }
    return best;
}

// The lines in the order players paint them: by style number, which the writer gives each pen
// when it first appears, after the start-up pen (1 pixel, black).
std::vector<Line> PaintOrder(std::vector<Line> lines) {
    const std::vector<Line> given = lines;
    const auto rank = [&given](const Line& line) {
        if (line.width == 1 && line.colour == 0) return -1;
        int index = 0;
        while (given[index].width != line.width || given[index].colour != line.colour) ++index;
        return index;
    };
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const Line& a, const Line& b) { return rank(a) < rank(b); });
    return lines;
}

// Every pixel against the lines of a movie from our writer: a pixel wholly inside a line has the
// colour of the last line painted over it, a pixel that no line touches is white, and a
// one-pixel line shows on the pixels its centre line crosses.
void ExpectLines(const QImage& image, const std::vector<Line>& drawn) {
    const std::vector<Line> lines = PaintOrder(drawn);
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const Line* inside = nullptr;
            const Line* thinNear = nullptr;
            bool touched = false;
            bool blended = false;  // a later line's edge lies over a line below
            for (const Line& line : lines) {
                const double d = DistanceToLine(x + 0.5, y + 0.5, line);
                const bool touches = d < line.width / 2.0 + 0.75;
                if (d <= line.width / 2.0 - 0.75) {
                    inside = &line;
                    blended = false;
                } else if (touches && inside != nullptr) {
                    blended = true;
                }
                touched = touched || touches;
                if (line.width == 1 && d <= 0.3) thinNear = &line;
            }
            if (blended) continue;
            bool ok = true;
            if (inside != nullptr) {
                ok = Near(pixel, RgbOf(inside->colour), 3);
            } else if (thinNear != nullptr) {
                ok = Coverage(pixel, RgbOf(thinNear->colour)) >= 0.4;
            } else if (!touched) {
                ok = pixel == qRgb(255, 255, 255);
            }
            if (!ok && ++wrong <= 5) {
                ADD_FAILURE() << "pixel " << x << ", " << y << " is " << std::hex << pixel;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

bool AllWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
        }
    }
    return true;
}

TEST(MovieRenderTest, BlankMovieIsAWhiteStage) {
    const Movie movie = Read(Hex(BlankMovie));
    EXPECT_EQ(StageSize(movie), QSize(400, 300));
    const QImage image = RenderMovie(movie, StageSize(movie));
    EXPECT_EQ(image.size(), QSize(400, 300));
    EXPECT_TRUE(AllWhite(image));
}

TEST(MovieRenderTest, OneSegmentMovieShowsOneBlackPixelLine) {
    const Movie movie = Read(Hex(OneSegmentMovie));
    ExpectLines(RenderMovie(movie, QSize(400, 300)), {{100, 100, 150, 80, 1, 0}});
}

TEST(MovieRenderTest, LinesOfEveryWidthCoverTheirPixels) {
    const std::vector<Line> lines = {
        {20, 20, 380, 20, 1, 0x0000FF},      {20, 60, 380, 90, 2, 0x00FF00},
        {20, 130, 380, 110, 5, 0xFF0000},    {20, 200, 380, 260, 12, 0x123456},
        {30.5, 280, 30.5, 280, 5, 0x000000},  // a click: a round dot
        {350, 150, 390, 150, 12, 0xFF00FF},
    };
    ExpectLines(RenderMovie(WrittenMovie(400, 300, lines), QSize(400, 300)), lines);
}

// Players stack a shape's lines by style number, not by record: a later stroke in an earlier pen
// lies under a stroke of a newer pen.
TEST(MovieRenderTest, LinesStackByStyleNumberWhereColoursCross) {
    const Line red{50, 100, 350, 100, 9, 0x0000FF};
    const Line blue{200, 20, 200, 280, 9, 0xFF0000};
    const Line laterRed{50, 200, 350, 200, 9, 0x0000FF};
    const QImage image =
        RenderMovie(WrittenMovie(400, 300, {red, blue, laterRed}), QSize(400, 300));
    EXPECT_EQ(image.pixel(200, 100), RgbOf(blue.colour));
    EXPECT_EQ(image.pixel(200, 200), RgbOf(blue.colour));
    ExpectLines(image, {red, blue, laterRed});
}

// A new style table starts a layer over everything before it.
TEST(MovieRenderTest, ALaterStyleGroupLiesOverAnEarlierOne) {
    SwfBytes shape;
    shape.U16(1).Rect(0, 4000, 0, 4000).U8(0).U8(2);
    shape.U16(100).U8(0).U8(0).U8(255).U16(100).U8(0).U8(255).U8(0).U8(0x02);
    shape.Change({.move = true, .x = 2000, .y = 0, .line = 2}, 0, 2).Line(0, 4000);  // green
    shape.Bits(0, 1).Bits(1, 1).Bits(1, 1).Bits(0, 2).Bits(1, 1).Bits(24, 5).Bits(0, 24).Bits(2000,
                                                                                              24);
    shape.Bits(1, 2).Align().U8(0).U8(1).U16(100).U8(255).U8(0).U8(0).U8(0x01);  // red, new table
    shape.Line(4000, 0).EndShape();
    const Movie movie = Read(testing::HandMadeMovie(
        4000, 4000, {Tag(DefineShape2Code, shape.bytes()), testing::PlaceObject2(1, 1)}));
    EXPECT_EQ(RenderMovie(movie, QSize(200, 200)).pixel(100, 100), qRgb(255, 0, 0));
}

TEST(MovieRenderTest, OddAndSinglePixelStages) {
    const std::vector<Line> odd = {{3, 3, 30, 20, 2, 0x00AA00}, {36, 0, 36, 22, 1, 0x0000FF}};
    const Movie oddMovie = WrittenMovie(37, 23, odd);
    ASSERT_EQ(StageSize(oddMovie), QSize(37, 23));
    ExpectLines(RenderMovie(oddMovie, QSize(37, 23)), odd);

    const std::vector<Line> dot = {{0, 0.5, 1, 0.5, 1, 0x0000FF}};
    const Movie tiny = WrittenMovie(1, 1, dot);
    ASSERT_EQ(StageSize(tiny), QSize(1, 1));
    EXPECT_TRUE(Near(RenderMovie(tiny, QSize(1, 1)).pixel(0, 0), RgbOf(0x0000FF), 3));
    EXPECT_TRUE(AllWhite(RenderMovie(WrittenMovie(1, 1, {}), QSize(1, 1))));
}

TEST(MovieRenderTest, AllSegmentsErasedIsBlank) {
    const std::vector<Line> lines = {{10, 10, 390, 290, 12, 0}, {10, 290, 390, 10, 3, 0xFF}};
    EXPECT_TRUE(AllWhite(RenderMovie(WrittenMovie(400, 300, lines, true), QSize(400, 300))));
}

TEST(MovieRenderTest, ShowAllKeepsTheAspectAndCentres) {
    const MovieRect stage{0, 8000, 0, 6000};
    struct Case {
        QSizeF area;
        QPointF topLeft, bottomRight;
    };
    const std::vector<Case> cases = {
        {{400, 300}, {0, 0}, {400, 300}},
        {{800, 300}, {200, 0}, {600, 300}},
        {{800, 600}, {0, 0}, {800, 600}},
        {{200, 400}, {0, 125}, {200, 275}},
    };
    for (const Case& c : cases) {
        const QTransform t = ShowAllTransform(stage, c.area);
        EXPECT_EQ(t.map(QPointF(0, 0)), c.topLeft) << c.area.width();
        EXPECT_EQ(t.map(QPointF(8000, 6000)), c.bottomRight) << c.area.width();
    }
    EXPECT_EQ(ShowAllTransform(stage, {400, 300}).map(QPointF(2000, 2000)), QPointF(100, 100));
    EXPECT_EQ(ShowAllTransform({-200, 7800, 100, 6100}, {400, 300}).map(QPointF(-200, 100)),
              QPointF(0, 0));
}

TEST(MovieRenderTest, ScaledUpPictureIsCentredInTheBackground) {
    const std::vector<Line> lines = {{100, 100, 300, 100, 2, 0x0000FF}};
    const QImage wide = RenderMovie(WrittenMovie(400, 300, lines), QSize(800, 600));
    // Twice the size: the line is 4 pixels wide from x = 200 to 600 at y = 200.
    ExpectLines(wide, {{200, 200, 600, 200, 4, 0x0000FF}});
}

Bytes SquareShape(int id, int fillColour) {
    SwfBytes shape;
    shape.U16(id).Rect(0, 4000, 0, 4000);
    shape.U8(1).U8(0x00).U8(fillColour).U8(0).U8(0);  // one solid fill
    shape.U8(0).U8(0x10);                             // no lines; one fill bit
    // An outer square with the fill on its right and a hole run the other way round.
    shape.Change({.move = true, .x = 400, .y = 400, .fill1 = 1}, 1, 0);
    shape.Line(3200, 0).Line(0, 3200).Line(-3200, 0).Line(0, -3200);
    shape.Change({.move = true, .x = 1600, .y = 1600, .fill0 = 1, .fill1 = 0}, 1, 0);
    shape.Line(800, 0).Line(0, 800).Line(-800, 0).Line(0, -800);
    shape.EndShape();
    return shape.bytes();
}

TEST(MovieRenderTest, SolidFillsWithHolesAndTheBackground) {
    const Movie movie = Read(testing::HandMadeMovie(
        4000, 4000,
        {Tag(SetBackgroundColorCode, Hex("00 00 80")), Tag(DefineShapeCode, SquareShape(1, 255)),
         testing::PlaceObject2(1, 1)}));
    const QImage image = RenderMovie(movie, QSize(400, 200));  // the stage shows 200 × 200
    const QRgb navy = qRgb(0, 0, 128);
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(image.pixel(10, 100), navy);   // margin
    EXPECT_EQ(image.pixel(105, 5), navy);    // stage, outside the square
    EXPECT_EQ(image.pixel(125, 25), red);    // the square
    EXPECT_EQ(image.pixel(195, 100), navy);  // the hole
    EXPECT_EQ(image.pixel(230, 100), red);
}

Bytes CurveShape() {
    SwfBytes shape;
    shape.U16(1).Rect(0, 4000, 0, 4000).U8(0).U8(1).U16(100).U8(0).U8(0).U8(0).U8(0x01);
    shape.Change({.move = true, .x = 0, .y = 2000, .line = 1}, 0, 1);
    shape.Curve(2000, -2000, 2000, 2000).EndShape();
    return shape.bytes();
}

TEST(MovieRenderTest, CurvesAndPlacementMatrices) {
    SwfBytes place;  // moved right by 20 pixels
    place.U8(0x06).U16(1).U16(1).Bits(0, 1).Bits(0, 1).Bits(11, 5).Bits(400, 11).Bits(0, 11);
    const Movie movie = Read(testing::HandMadeMovie(
        4000, 4000, {Tag(DefineShapeCode, CurveShape()), Tag(PlaceObject2Code, place.bytes())}));
    const QImage image = RenderMovie(movie, QSize(200, 200));
    // The curve's top lies halfway to its control point: (100, 50), then moved to (120, 50).
    EXPECT_EQ(image.pixel(120, 50), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(120, 60), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(20, 99), qRgb(0, 0, 0));  // its start, moved
    EXPECT_EQ(image.pixel(5, 100), qRgb(255, 255, 255));
}

// Coordinates, widths and scales at the limits of their fields draw something or nothing, but
// draw in reasonable time and never crash.
TEST(MovieRenderTest, ExtremeValuesAreSurvived) {
    SwfBytes shape;
    shape.U16(1).Rect(0, 4000, 0, 4000).U8(0).U8(1).U16(65535).U8(0).U8(0).U8(0).U8(0x01);
    shape.Change({.move = true, .x = -8000000, .y = 8000000, .line = 1}, 0, 1);
    shape.Line(32767, -32768).Curve(-32768, 32767, 32767, 32767).Line(0, 0).EndShape();
    SwfBytes place;
    place.U8(0x06).U16(1).U16(1).Bits(1, 1).Bits(31, 5).Bits(0x3FFFFFFF, 31).Bits(-0x3FFFFFFF, 31);
    place.Bits(0, 1).Bits(31, 5).Bits(0x3FFFFFFF, 31).Bits(-0x3FFFFFFF, 31);
    for (const Bytes& placement : {place.bytes(), SwfBytes().U8(0x02).U16(1).U16(1).bytes()}) {
        const Movie movie = Read(testing::HandMadeMovie(
            4000, 4000, {Tag(DefineShapeCode, shape.bytes()), Tag(PlaceObject2Code, placement)}));
        EXPECT_EQ(RenderMovie(movie, QSize(200, 200)).size(), QSize(200, 200));
    }
}

// Whatever a damaged movie still reads as is drawn without a fault: every byte of a few movies
// damaged in turn, each readable result drawn on a small picture.
TEST(MovieRenderTest, DamagedMoviesAreDrawnSafely) {
    SwfBytes place;
    place.U8(0x06).U16(1).U16(1).Bits(1, 1).Bits(19, 5).Bits(3 << 16, 19).Bits(-(1 << 16), 19);
    place.Bits(0, 1).Bits(8, 5).Bits(-100, 8).Bits(100, 8);
    const std::vector<Bytes> movies = {
        Hex(OneSegmentMovie),
        testing::HandMadeMovie(
            4000, 4000,
            {Tag(DefineShapeCode, SquareShape(1, 255)), Tag(DefineShapeCode, CurveShape()),
             Tag(PlaceObject2Code, place.bytes())}),
    };
    int drawn = 0;
    for (const Bytes& whole : movies) {
        for (std::size_t at = 0; at < whole.size(); ++at) {
            for (const int value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                Bytes file = whole;
                file[at] = static_cast<std::uint8_t>(value);
                const MovieReadResult read = ReadMovie(file);
                if (!read.ok) continue;
                EXPECT_EQ(RenderMovie(read.movie, QSize(50, 40)).size(), QSize(50, 40));
                ++drawn;
            }
        }
    }
    EXPECT_GT(drawn, 100);
}

}  // namespace
}  // namespace nubiro

namespace nubiro::testing {
namespace {

// A part of an enlarged view is drawn as that part of the whole view's picture, pixel for pixel,
// at any place and scale: the view scrolls over the picture the renderer would make of it all.
TEST(MovieRenderTest, APartOfAViewIsThatPartOfTheWholePicture) {
    const Movie movie = WrittenMovie(
        100, 80, {{10, 10, 90, 70, 3, 0xFF}, {5, 60, 95, 20, 12, 0x00A000}, {50, 5, 50, 75, 1, 0}});
    for (const double scale : {0.25, 1.5, 2.0, 4.0, 8.0}) {
        const QSize whole = StageSize(movie, scale);
        const QImage all = RenderMovie(movie, whole);
        const QRect part = QRect(QPoint(whole.width() / 3, whole.height() / 4),
                                 QSize(whole.width() / 2 + 1, whole.height() / 2 + 3))
                               .intersected(QRect(QPoint(0, 0), whole));
        QImage picture(part.size(), QImage::Format_RGB32);
        const QTransform placed = ShowAllTransform(movie.Stage, whole) *
                                  QTransform::fromTranslate(-part.left(), -part.top());
        ASSERT_TRUE(RenderMovieOver(movie, picture, placed));
        EXPECT_EQ(picture, all.copy(part)) << scale;
    }
}

// The document's movie, read for a picture, leaves the global buffers all zero, as the next
// build expects them.
TEST(DocumentMovieTest, ReadingItLeavesTheBuffersZero) {
    StartFreshProgram();
    Segments[SegmentCount++] = {2000, 2000, 1000, -400, 1};
    EXPECT_TRUE(ReadDocumentMovie().ok);
    EXPECT_TRUE(std::all_of(MovieBuffer.begin(), MovieBuffer.begin() + 1000,
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(BitBuffer.begin(), BitBuffer.begin() + 1000,
                            [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
}  // namespace nubiro::testing
