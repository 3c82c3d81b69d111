// The line rasteriser: its coverage kernels against the plain one, its pictures against the
// rules written out plainly, pens under an opaque pen unchanged where it does not reach, the same
// picture from any number of threads, every touched pixel laid on, and hostile movies that must
// end quickly, drawn or refused.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "document/document.h"
#include "drawings.h"
#include "render/movie_render.h"
#include "render/movie_render_bands.h"
#include "render/movie_render_blend.h"
#include "render/movie_render_coverage.h"
#include "render/movie_render_plan.h"
#include "render/movie_render_samples.h"
#include "render/movie_render_shape.h"
#include "render/reference_render.h"
#include "support/fresh_program.h"
#include "support/hostile_movies.h"
#include "support/largest_document.h"
#include "support/movie_samples.h"
#include "swf/movie_reader.h"
#include "swf/movie_writer.h"
#include "written_movie.h"

namespace nubiro {
namespace {

using testing::Bytes;
using testing::CurveAndSquareMovie;
using testing::DenseFreehand;
using testing::FillsAroundAWidePenMovie;
using testing::Line;
using testing::RandomLines;
using testing::Read;
using testing::SwfBytes;
using testing::Tag;
using testing::WrittenMovie;

// The plain kernel's levels, the others within one level of them, and nothing raised outside
// the pixels asked for but the group past the last.
TEST(CoverageKernelTest, EveryKernelGivesThePlainKernelsCoverage) {
    struct Case {
        StrokeFrame stroke;
        int top, bottom, first, last;
    };
    const auto frame = [](float x, float y, float vx, float vy, float halfWidth) {
        const float length2 = vx * vx + vy * vy;
        return StrokeFrame{x, y, vx, vy, length2 > 0 ? 1 / length2 : 0.0f, halfWidth + 0.5f};
    };
    const std::vector<Case> cases = {
        {frame(10.5f, 5.5f, 0, 0, 0.5f), 0, 11, 0, 20},              // a one-pixel dot
        {frame(10.3f, 5.7f, 0, 0, 6), 0, 11, 3, 18},                 // a wide dot, off centre
        {frame(0, 3.25f, 40, 0, 1.5f), 0, 7, 1, 39},                 // level
        {frame(7.5f, 0, 0, 30, 2), 0, 30, 2, 13},                    // upright
        {frame(1, 1, 37.3f, 21.9f, 0.5f), 0, 24, 0, 40},             // slanting hairline
        {frame(3, 40, 60, -35, 12), 2, 41, 5, 63},                   // slanting, wide
        {frame(200.2f, 150.7f, -180, 95, 127.5f), 100, 110, 0, 60},  // the widest pen's edge
        {frame(5, 5, 2, 1, 0.5f), 4, 6, 7, 7},                       // a single pixel
    };
    const auto kernels = CoverageKernels();
    ASSERT_STREQ(kernels[0].name, "plain");
    constexpr std::size_t Stride = 80;
    for (const Case& c : cases) {
        const std::size_t rows = static_cast<std::size_t>(c.bottom - c.top + 1);
        std::vector<std::uint8_t> plain(rows * Stride, 0);
        kernels[0].kernel(c.stroke, c.top, c.bottom, c.first, c.last, plain.data(), Stride);
        int covered = 0;
        for (const std::uint8_t level : plain) covered += level > 0;
        EXPECT_GT(covered, 0);
        for (const NamedKernel& k : kernels.subspan(1)) {
            if (!k.supported) continue;
            // Levels already there are kept where higher, raised where lower.
            std::vector<std::uint8_t> levels(rows * Stride, 0);
            for (std::size_t i = 0; i < levels.size(); i += 7) levels[i] = 100;
            std::vector<std::uint8_t> expected = plain;
            for (std::size_t i = 0; i < levels.size(); i += 7) {
                expected[i] = std::max<std::uint8_t>(expected[i], 100);
            }
            k.kernel(c.stroke, c.top, c.bottom, c.first, c.last, levels.data(), Stride);
            for (std::size_t r = 0; r < rows; ++r) {
                for (int x = 0; x < static_cast<int>(Stride); ++x) {
                    const std::size_t i = r * Stride + static_cast<std::size_t>(x);
                    if (x >= c.first && x <= c.last) {
                        EXPECT_NEAR(levels[i], expected[i], 1)
                            << k.name << " row " << c.top + r << " pixel " << x;
                    } else if (x < c.first || x > c.last + CoverageGroup) {
                        EXPECT_EQ(levels[i], i % 7 == 0 ? 100 : 0)
                            << k.name << " touched row " << c.top + r << " pixel " << x;
                    }
                }
            }
        }
    }
}

// A kernel over spans of rows gives each row exactly what its box kernel gives that row alone,
// rows without pixels left as they were.
TEST(CoverageKernelTest, SpanKernelsGiveWhatBoxKernelsGiveEachRow) {
    const StrokeFrame stroke{3.2f, 1.7f, 50.5f, 14.25f, 1 / (50.5f * 50.5f + 14.25f * 14.25f), 4};
    const std::vector<RowSpan> spans = {{0, 9}, {2, 17}, {5, 4}, {6, 30}, {11, 11}, {20, 57}};
    constexpr std::size_t Stride = 72;
    constexpr int Top = 3;
    const int bottom = Top + static_cast<int>(spans.size()) - 1;
    for (const NamedKernel& k : CoverageKernels()) {
        if (!k.supported) continue;
        std::vector<std::uint8_t> byRow(spans.size() * Stride, 0);
        std::vector<std::uint8_t> bySpans(spans.size() * Stride, 0);
        for (std::size_t i = 0; i < byRow.size(); i += 5) byRow[i] = bySpans[i] = 90;
        for (std::size_t r = 0; r < spans.size(); ++r) {
            const int row = Top + static_cast<int>(r);
            k.kernel(stroke, row, row, spans[r].first, spans[r].last, byRow.data() + r * Stride,
                     Stride);
        }
        k.spans(stroke, Top, bottom, spans.data(), bySpans.data(), Stride);
        EXPECT_EQ(bySpans, byRow) << k.name;
    }
}

// Along a long stroke a kernel may work out the rows beside it by their distance to its line:
// within one level of the plain kernel there too, and up to the caps.
TEST(CoverageKernelTest, SpanKernelsBesideLongStrokesGiveThePlainKernelsCoverage) {
    struct Case {
        float x, y, vx, vy, halfWidth;
    };
    const std::vector<Case> cases = {
        {5.3f, 2.2f, 180.4f, 95.7f, 0.5f},     // slanting hairline
        {300.5f, 1.5f, -250, 120.25f, 6},      // wide, leftwards
        {20.2f, 3.7f, 30.5f, 150.5f, 3},       // steep
        {1.5f, 60.5f, 310, -2.75f, 12},        // nearly level
        {200.7f, 10.2f, 0.3f, 120.6f, 16.5f},  // nearly upright, far reaching
    };
    constexpr std::size_t Stride = 416;
    for (const Case& c : cases) {
        const float length2 = c.vx * c.vx + c.vy * c.vy;
        const StrokeFrame stroke{c.x, c.y, c.vx, c.vy, 1 / length2, c.halfWidth + 0.5f};
        const int top = static_cast<int>(std::min(c.y, c.y + c.vy) - stroke.reach);
        const int bottom = static_cast<int>(std::max(c.y, c.y + c.vy) + stroke.reach) + 1;
        std::vector<RowSpan> spans;
        for (int row = top; row <= bottom; ++row) spans.push_back({0, 399});
        const std::size_t rows = spans.size();
        std::vector<std::uint8_t> plain(rows * Stride, 0);
        CoverageKernels()[0].spans(stroke, top, bottom, spans.data(), plain.data(), Stride);
        for (const NamedKernel& k : CoverageKernels().subspan(1)) {
            if (!k.supported) continue;
            std::vector<std::uint8_t> levels(rows * Stride, 0);
            k.spans(stroke, top, bottom, spans.data(), levels.data(), Stride);
            int worst = 0;
            for (std::size_t r = 0; r < rows; ++r) {
                for (std::size_t x = 0; x < 400; ++x) {
                    const std::size_t i = r * Stride + x;
                    worst = std::max(worst, std::abs(levels[i] - plain[i]));
                }
            }
            EXPECT_LE(worst, 1) << k.name << " " << c.vx << ", " << c.vy;
        }
    }
}

// Every way of sampling gives the plain way's samples bit for bit, for strokes of every kind,
// at pixels all about them, and none to pixels whose outlines are alike.
TEST(CoverageKernelTest, EverySamplerGivesThePlainSamples) {
    const auto frame = [](float x, float y, float vx, float vy, float halfWidth) {
        const float length2 = vx * vx + vy * vy;
        return StrokeFrame{x, y, vx, vy, length2 > 0 ? 1 / length2 : 0.0f, halfWidth + 0.5f};
    };
    const std::vector<StrokeFrame> frames = {
        frame(10.5f, 5.5f, 0, 0, 0.5f),         // a dot
        frame(3.2f, 7.25f, 20, 0, 0.5f),        // level
        frame(7.75f, 1, 0, 15, 1.5f),           // upright
        frame(1.1f, 2.3f, 17.4f, 9.9f, 0.5f),   // slanting
        frame(30.3f, 4.6f, -25.2f, 14.1f, 4),   // slanting, wider, leftwards
        frame(2.05f, 12.4f, 30, 0.02f, 0.75f),  // nearly level
    };
    std::vector<RunStroke> strokes;
    for (const StrokeFrame& f : frames) strokes.push_back({&f});
    RunConflicts conflicts;
    std::mt19937 random(21);
    for (std::uint32_t s = 0; s < frames.size(); ++s) {
        const StrokeFrame& f = frames[s];
        for (int i = 0; i < 60; ++i) {
            // Pixels within the stroke's reach of a point along it, and a pixel further.
            const float t = std::uniform_real_distribution<float>(0, 1)(random);
            const float away = std::uniform_real_distribution<float>(-f.reach, f.reach)(random);
            const int x = static_cast<int>(std::floor(f.fromX + t * f.vx + away));
            const int y = static_cast<int>(std::floor(f.fromY + t * f.vy + away * (i % 3 - 1)));
            const auto pixel = static_cast<std::uint32_t>(conflicts.pixels.size());
            // Every fifth pixel's outlines are alike: it is passed over.
            conflicts.pixels.push_back({0, x, y, {}, i % 5 != 0});
            conflicts.samplings.push_back({pixel, s});
            conflicts.samplings.push_back(
                {pixel, (s + 1) % static_cast<std::uint32_t>(frames.size())});
        }
    }
    const auto samplers = Samplers();
    ASSERT_STREQ(samplers[0].name, "plain");
    RunConflicts plain = conflicts;
    samplers[0].sample(plain, strokes.data());
    EXPECT_TRUE(plain.samplings.empty());
    int some = 0, whole = 0;
    for (const ConflictPixel& p : plain.pixels) {
        if (!p.crossed) {
            EXPECT_EQ(SampledLevel(p.samples), 0) << p.x << "," << p.y;
        }
        some += SampledLevel(p.samples) > 0;
        whole += SampledLevel(p.samples) == 255;
    }
    EXPECT_GT(some, 100);
    EXPECT_GT(whole, 0);
    for (const NamedSampler& s : samplers.subspan(1)) {
        if (!s.supported) continue;
        std::vector<RunStroke> fresh;
        for (const StrokeFrame& f : frames) fresh.push_back({&f});
        RunConflicts other = conflicts;
        s.sample(other, fresh.data());
        for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
            EXPECT_EQ(other.pixels[i].samples, plain.pixels[i].samples)
                << s.name << " pixel " << plain.pixels[i].x << "," << plain.pixels[i].y;
        }
    }
}

// A pixel keeps only the two outermost of its strokes' ways, and tells from them as the strokes
// come whether some two of all its ways cross, as testing every pair would: for ways of half
// pixels in any order, with ties at the alike angle (3-4-5), ways straight back, and a stroke
// through the pixel's centre (no way at all).
TEST(CoverageKernelTest, TheOutermostWaysTellACrossingAsEveryPairWould) {
    std::mt19937 random(5);
    const auto half = [&] { return std::uniform_int_distribution<int>(-8, 8)(random) / 2.0f; };
    const std::vector<std::vector<PixelWay>> chosen = {
        {{4, 0}, {4, 3}},             // cos² 0.64: alike
        {{3, 0}, {3, 4}},             // cos² 0.36: crossing
        {{1, 0}, {2, 0.5f}, {1, 1}},  // the last crosses none but the first
        {{1, 0}, {-1, 0}},
        {{1, 1}, {0, 0}},
        {{2, 1}, {2, 1}, {2, 1}},
    };
    std::vector<std::vector<PixelWay>> cases = chosen;
    for (int c = 0; c < 3000; ++c) {
        // Ways near one direction, so that most pixels are alike for a while.
        const PixelWay base = {half() + 5, half()};
        std::vector<PixelWay> ways;
        const int count = std::uniform_int_distribution<int>(2, 7)(random);
        for (int i = 0; i < count; ++i)
            ways.push_back({base[0] + half() / 2, base[1] + half() / 2});
        cases.push_back(ways);
    }
    int crossed = 0;
    for (const std::vector<PixelWay>& ways : cases) {
        ConflictPixel pixel{0, 0, 0, {}};
        StartWays(pixel, ways[0], ways[1]);
        bool any = Cross(ways[0], ways[1]);
        for (std::size_t i = 2; i < ways.size(); ++i) {
            AddWay(pixel, ways[i]);
            for (std::size_t j = 0; j < i; ++j) any = any || Cross(ways[i], ways[j]);
            ASSERT_EQ(pixel.crossed, any) << "case " << (&ways - cases.data()) << " way " << i;
        }
        ASSERT_EQ(pixel.crossed, any) << "case " << (&ways - cases.data());
        crossed += any ? 1 : 0;
    }
    // Both kinds are many among the random cases.
    EXPECT_GT(crossed, 300);
    EXPECT_LT(crossed, 2700);
}

// A group laid on at once gives every pixel what Blend gives it alone, at every level, over
// every kind of pixel; levels 0 and 255 keep the pixel and lay the colour itself.
TEST(CompositorTest, AGroupLaidOnAtOnceGivesWhatEachPixelGetsAlone) {
    std::mt19937 random(3);
    for (int round = 0; round < 20000; ++round) {
        const QRgb colour = 0xFF000000u | (random() & 0xFFFFFFu);
        std::array<std::uint8_t, LaidGroup> coverage{};
        std::array<QRgb, LaidGroup> pixels{};
        for (int i = 0; i < LaidGroup; ++i) {
            coverage[i] = static_cast<std::uint8_t>(round < 32 ? (round * LaidGroup + i) % 256
                                                               : random() % 256);
            pixels[i] = 0xFF000000u | (random() & 0xFFFFFFu);
        }
        std::array<QRgb, LaidGroup> alone = pixels;
        for (int i = 0; i < LaidGroup; ++i) {
            if (coverage[i] == 255) alone[i] = colour;
            if (coverage[i] > 0 && coverage[i] < 255)
                alone[i] = Blend(colour, alone[i], coverage[i]);
        }
        LayGroup(colour, coverage.data(), pixels.data());
        ASSERT_EQ(pixels, alone) << round;
    }
}

// Largest difference of any channel, and how many pixels differ by more than a few levels.
struct Difference {
    int many = 0;    // pixels more than 3 levels apart
    int points = 0;  // of those, the ones at most one sample point's share (64) and 3 apart
};

Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            d.many += most > 3;
            d.points += most > 3 && most <= 64 + 3;
        }
    }
    return d;
}

// A zigzag placed upside down, so that the shape's rows run the other way up the picture.
Bytes FlippedZigzagMovie() {
    SwfBytes zigzag;
    zigzag.U16(1).Rect(0, 4000, 0, 4000).U8(0).U8(1).U16(100).U8(30).U8(90).U8(150).U8(0x01);
    zigzag.Change({.move = true, .x = 200, .y = 300, .line = 1}, 0, 1);
    zigzag.Line(1000, 2000).Line(1500, -1800).Line(800, 2500).Line(-2000, 400).EndShape();
    SwfBytes place;
    place.U8(0x06).U16(1).U16(1).Bits(1, 1).Bits(18, 5).Bits(1 << 16, 18).Bits(-(1 << 16), 18);
    place.Bits(0, 1).Bits(14, 5).Bits(0, 14).Bits(4000, 14);
    return testing::HandMadeMovie(4000, 4000,
                                  {Tag(2, zigzag.bytes()), Tag(PlaceObject2Code, place.bytes())});
}

// Strokes of one pen, enough for the pen to be planned in several pieces, one of them across
// the picture.
std::vector<Line> OnePenStrokes(int count, int width, int height) {
    std::vector<Line> lines = RandomLines(count, width, height, 1, 6);
    for (Line& line : lines) {
        line.width = 3;
        line.colour = 0x3050A0;
    }
    lines[lines.size() / 2] = {0, height / 2.0, 1.0 * width, height / 2.0, 3, 0x3050A0};
    return lines;
}

// The pictures of a table of drawings at several sizes agree with the rules written out plainly,
// to a few levels: each rounds coverage, opacity and the blend once in its own way.
TEST(LineRasterTest, PicturesAgreeWithTheRules) {
    struct Case {
        const char* name;
        Movie movie;
        QSize size;
    };
    const std::vector<Line> crossing = {
        {20, 20, 380, 280, 9, 0x0000FF},    {20, 280, 380, 20, 9, 0x0000FF},
        {200, 10, 200, 290, 30, 0x00AA00},  {50, 150, 350, 150, 1, 0},
        {100, 100, 100, 100, 40, 0xFF0000}, {300.5, 50, 301, 250, 255, 0x808080},
    };
    std::vector<Case> cases;
    cases.push_back({"crossing pens", WrittenMovie(400, 300, crossing), {400, 300}});
    cases.push_back({"crossing pens at 1.5x", WrittenMovie(400, 300, crossing), {600, 450}});
    cases.push_back({"crossing pens at 2x", WrittenMovie(400, 300, crossing), {800, 600}});
    cases.push_back(
        {"thin pens", WrittenMovie(400, 300, RandomLines(300, 400, 300, 12, 1)), {400, 300}});
    cases.push_back(
        {"wide pens", WrittenMovie(300, 200, RandomLines(60, 300, 200, 255, 2)), {300, 200}});
    cases.push_back(
        {"wide pens at 3x", WrittenMovie(100, 80, RandomLines(30, 100, 80, 80, 3)), {300, 240}});
    cases.push_back({"odd stage", WrittenMovie(37, 23, RandomLines(20, 37, 23, 5, 4)), {37, 23}});
    cases.push_back({"curves, fills, placements", Read(CurveAndSquareMovie()), {300, 200}});
    cases.push_back(
        {"fills under and over a wide pen", Read(FillsAroundAWidePenMovie()), {200, 200}});
    cases.push_back({"translucent, over the whole picture",
                     Read(testing::WidestLinesMovie(3, 128)),
                     {100, 100}});
    cases.push_back({"translucent, placed over itself",
                     Read(testing::PlacedManyTimesMovie(3, 3, 100)),
                     {100, 100}});
    // Every piece of the pen is drawn; then a later pen over the whole picture hides them all.
    cases.push_back({"one pen planned in pieces",
                     WrittenMovie(400, 300, OnePenStrokes(20000, 400, 300)),
                     {400, 300}});
    std::vector<Line> covered = OnePenStrokes(20000, 100, 80);
    covered.push_back({50, 40, 50, 40, 255, 0x3050A0});
    cases.push_back({"a pen over the whole picture after one in pieces",
                     WrittenMovie(100, 80, covered),
                     {100, 80}});
    // A thin opaque pen over the others: what it hides is marked eight pixels at a time and then
    // one by one, over boxes of every width, and where it covers a pixel in part the pens under
    // it still show.
    std::vector<Line> underThin = RandomLines(300, 200, 150, 12, 12);
    for (int i = 0; i < 40; ++i) {
        underThin.push_back({5.0 + i * 4.9, 20.0 + (i % 2) * 110, 9.9 + i * 4.9,
                             130.0 - (i % 2) * 110, 3, 0x0000FF});
    }
    cases.push_back({"a thin pen over others", WrittenMovie(200, 150, underThin), {200, 150}});
    cases.push_back(
        {"a thin pen over others at 1.5x", WrittenMovie(200, 150, underThin), {300, 225}});
    // Wide strokes of one pen reaching a few pixels past what the pen's strokes before them
    // cover wholly, in rows they would otherwise pass over.
    std::vector<Line> pastInside;
    pastInside.push_back({100, 100, 340, 100, 60, 0x00A0A0});
    for (int i = 1; i <= 6; ++i) {
        pastInside.push_back({100.0 - i, 100, 300, 100 + i * 0.25, 60, 0x00A0A0});
        pastInside.push_back({120, 100, 340.0 + i, 100 - i * 0.25, 60, 0x00A0A0});
    }
    cases.push_back(
        {"a wide pen just past its inside", WrittenMovie(400, 200, pastInside), {400, 200}});
    const std::vector<Line> dense = DenseFreehand(4000, 200, 150, 13);
    cases.push_back({"dense crossing freehand", WrittenMovie(200, 150, dense), {200, 150}});
    cases.push_back({"dense crossing freehand at 1.5x", WrittenMovie(200, 150, dense), {300, 225}});
    cases.push_back({"dense freehand of a wider pen",
                     WrittenMovie(200, 150, DenseFreehand(600, 200, 150, 14, 5)),
                     {200, 150}});
    for (const Case& c : cases) {
        const QImage now = RenderMovie(c.movie, c.size);
        const QImage before = reference::RenderMovie(c.movie, c.size);
        ASSERT_EQ(now.size(), before.size()) << c.name;
        const Difference d = Compare(now, before);
        // The renderer finds where a row of samples meets a stroke in single precision, the
        // rules in double: a sample point that close to an outline may fall either side, and
        // that moves its pixel by a point's share. Such pixels must be rare.
        EXPECT_EQ(d.many, d.points) << c.name;
        EXPECT_LE(d.points * 5000, now.width() * now.height()) << c.name;
    }
}

// Where strokes of one pen cover parts of a pixel, it takes the share of its sample points they
// cover together, worked out by hand: two strokes each covering half of a row's pixels cover
// them wholly; a stroke crossing another covers the points the other leaves; and where
// a stroke goes on from its joint or back over itself, nothing is covered twice.
TEST(LineRasterTest, StrokesOfOnePenCoverTheirUnion) {
    constexpr int Width = 640;
    struct Case {
        const char* name;
        std::vector<Line> lines;
        std::vector<std::array<int, 3>> levels;  // x, y, the pen's coverage there
    };
    const std::vector<Case> cases = {
        // Rows 9.5 to 10.5 and 10.5 to 11.5.
        {"halves of a row",
         {{5, 10, 35, 10, 1, 0}, {5, 11, 35, 11, 1, 0}},
         {{20, 9, 128}, {20, 10, 255}, {20, 11, 128}, {12, 10, 255}}},
        // As long as a kernel notes more groups of a stroke than it keeps at once.
        {"halves of a long row",
         {{5, 10, 635, 10, 1, 0}, {5, 11, 635, 11, 1, 0}},
         {{20, 10, 255}, {600, 10, 255}, {630, 10, 255}, {600, 9, 128}, {600, 11, 128}}},
        // Rows 9.75 to 10.75 and columns 19.75 to 20.75. Of the sample points (0.625, 0.125),
        // (0.125, 0.375), (0.875, 0.625) and (0.375, 0.875) from a pixel's corner, the two
        // strokes cover all four in the crossing pixel, three in each of the two beside it and
        // two in the one across, where each alone covers one; away from the crossing, the ramp.
        {"crossing",
         {{5, 10.25, 35, 10.25, 1, 0}, {20.25, 2, 20.25, 18, 1, 0}},
         {{20, 10, 255}, {19, 10, 191}, {20, 9, 191}, {19, 9, 128}, {10, 10, 191}, {10, 9, 64}}},
        // A joint and a stroke back over the others: what one stroke from 5 to 35 gives.
        {"joint and going back",
         {{5, 10.25, 20, 10.25, 1, 0}, {20, 10.25, 35, 10.25, 1, 0}, {35, 10.25, 12, 10.25, 1, 0}},
         {{20, 10, 191}, {20, 9, 64}, {12, 10, 191}, {12, 9, 64}, {34, 10, 191}}},
    };
    for (const Case& c : cases) {
        const QImage picture = RenderMovie(WrittenMovie(Width, 20, c.lines), QSize(Width, 20));
        for (const auto& [x, y, level] : c.levels) {
            // Black over white.
            EXPECT_NEAR(255 - qRed(picture.pixel(x, y)), level, 1)
                << c.name << " " << x << "," << y;
        }
    }
    // The joint and the way back leave exactly the picture of one stroke.
    const QImage one =
        RenderMovie(WrittenMovie(Width, 20, {{5, 10.25, 35, 10.25, 1, 0}}), QSize(Width, 20));
    EXPECT_TRUE(RenderMovie(WrittenMovie(Width, 20, cases[3].lines), QSize(Width, 20)) == one);
}

// Where a line bends a little at a joint, the two strokes' outlines are nearly alike across every
// pixel they share: each pixel takes the larger ramp, as each stroke alone gives it, and no
// sampling darkens the bend's outer side.
TEST(LineRasterTest, AJointBentALittleTakesTheLargerRamp) {
    const Line first{5, 10.25, 20, 10.25, 3, 0};
    const Line second{20, 10.25, 35, 11.5, 3, 0};
    const QSize size(40, 20);
    const QImage alone1 = RenderMovie(WrittenMovie(40, 20, {first}), size);
    const QImage alone2 = RenderMovie(WrittenMovie(40, 20, {second}), size);
    const QImage both = RenderMovie(WrittenMovie(40, 20, {first, second}), size);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int larger =
                std::max(255 - qRed(alone1.pixel(x, y)), 255 - qRed(alone2.pixel(x, y)));
            EXPECT_NEAR(255 - qRed(both.pixel(x, y)), larger, 1) << x << "," << y;
        }
    }
}

// Pens under an opaque pen pass over what it covers wholly: the picture is exactly as before
// wherever the pen does not reach, and the pen's own colour where it covers, also in bands it
// covers all of.
TEST(LineRasterTest, PensUnderAnOpaquePenAreDrawnAsBeforeWhereItDoesNotReach) {
    const std::vector<Line> under = RandomLines(200, 200, 150, 12, 11);
    std::vector<Line> over = under;
    constexpr QRgb Colour = qRgb(0x34, 0xAB, 0x12);
    over.push_back({-10, 75, 210, 75, 50, 0x12AB34});  // half a width of 25: rows 50 to 100
    for (const int scale : {1, 2}) {
        const QSize size(200 * scale, 150 * scale);
        const QImage before = RenderMovie(WrittenMovie(200, 150, under), size);
        const QImage after = RenderMovie(WrittenMovie(200, 150, over), size);
        int same = 0;
        for (int y = 0; y < size.height(); ++y) {
            const double away = std::abs((y + 0.5) / scale - 75);
            for (int x = 0; x < size.width(); ++x) {
                if (away > 25 + 1.0 / scale) {
                    same += after.pixel(x, y) == before.pixel(x, y);
                    EXPECT_EQ(after.pixel(x, y), before.pixel(x, y))
                        << scale << "x " << x << "," << y;
                } else if (away < 25 - 1.0 / scale) {
                    EXPECT_EQ(after.pixel(x, y), Colour) << scale << "x " << x << "," << y;
                }
            }
        }
        EXPECT_GT(same, 0);
    }
}

// The threads keep their rasterisers from one drawing to the next of a picture as wide: drawings
// of other movies in between, with fills, pens hidden under others and dense crossing lines,
// leave no trace in the next one.
TEST(LineRasterTest, RasterisersKeptBetweenDrawingsLeaveNothingBehind) {
    const std::vector<Movie> movies = {
        WrittenMovie(400, 300, RandomLines(400, 400, 300, 60, 5)),
        Read(CurveAndSquareMovie()),
        Read(FillsAroundAWidePenMovie()),
        WrittenMovie(200, 150, DenseFreehand(4000, 200, 150, 13)),
    };
    const QSize size(400, 300);
    std::vector<QImage> first;
    for (const Movie& movie : movies) first.push_back(RenderMovie(movie, size));
    for (int round = 0; round < 3; ++round) {
        for (std::size_t m = movies.size(); m-- > 0;) {
            EXPECT_TRUE(RenderMovie(movies[m], size) == first[m]) << round << " " << m;
        }
    }
}

// Bands are fixed by the picture's height, so any number of workers draws the same picture.
TEST(LineRasterTest, AnyNumberOfThreadsDrawsTheSamePicture) {
    const Movie lines = WrittenMovie(400, 300, RandomLines(400, 400, 300, 60, 5));
    const Movie shapes = Read(CurveAndSquareMovie());
    for (const Movie* movie : {&lines, &shapes}) {
        for (const QSize size : {QSize(400, 300), QSize(801, 613), QSize(33, 7)}) {
            QImage one(size, QImage::Format_RGB32);
            ASSERT_TRUE(RenderMovieOver(*movie, one, 1));
            for (const int threads : {2, 5, 0}) {
                QImage many(size, QImage::Format_RGB32);
                ASSERT_TRUE(RenderMovieOver(*movie, many, threads));
                EXPECT_TRUE(many == one) << threads << " threads, " << size.width();
            }
        }
    }
}

// A clipped drawing gives every pixel it draws as a full drawing does, and leaves the others:
// over a full picture of the same movie it changes nothing, over anything it draws the clip as
// the full picture, and over a movie that lacks a few lines it adds them as the full one has them.
TEST(LineRasterTest, ClippedDrawingsGiveTheFullPictureInsideTheClip) {
    std::mt19937 random(9);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const std::vector<Line> lines = RandomLines(300, 400, 300, 40, 6);
    const Movie drawn = WrittenMovie(400, 300, lines);
    const Movie shapes = Read(CurveAndSquareMovie());
    const Movie flipped = Read(FlippedZigzagMovie());
    for (const Movie* movie : {&drawn, &shapes, &flipped}) {
        for (const QSize size : {QSize(400, 300), QSize(600, 450)}) {
            QImage full(size, QImage::Format_RGB32);
            ASSERT_TRUE(RenderMovieOver(*movie, full, 1));
            for (int i = 0; i < 40; ++i) {
                const QRect clip(between(-20, size.width()), between(-20, size.height()),
                                 between(0, size.width()), between(0, size.height()));
                QImage over = full.copy();
                ASSERT_TRUE(RenderMovieOver(*movie, over, between(0, 5), clip));
                EXPECT_TRUE(over == full) << i;
                QImage grey(size, QImage::Format_RGB32);
                grey.fill(qRgb(90, 91, 92));
                ASSERT_TRUE(RenderMovieOver(*movie, grey, between(0, 5), clip));
                const QRect inside = clip.intersected(grey.rect());
                EXPECT_TRUE(inside.isEmpty() || grey.copy(inside) == full.copy(inside)) << i;
            }
        }
    }
    // A few lines added inside a box, drawn into the picture without them.
    std::vector<Line> more = lines;
    for (int i = 0; i < 6; ++i) {
        more.push_back({between(100, 200) * 1.0, between(80, 160) * 1.0, between(100, 200) * 1.0,
                        between(80, 160) * 1.0, between(1, 30), between(0, 7) * 0x252525});
    }
    const Movie fewer = WrittenMovie(400, 300, lines);
    const Movie added = WrittenMovie(400, 300, more);
    QImage picture(400, 300, QImage::Format_RGB32);
    ASSERT_TRUE(RenderMovieOver(fewer, picture));
    const QImage before = picture.copy();
    ASSERT_TRUE(RenderMovieOver(added, picture, 0,
                                QRect(QPoint(100 - 17, 80 - 17), QPoint(200 + 17, 160 + 17))));
    EXPECT_TRUE(picture == RenderMovie(added, QSize(400, 300)));
    EXPECT_FALSE(picture == before);
}

// Dots one pixel wide at every position within a group, and runs of gaps of every length
// between touched pixels: each dot's pixel is laid on.
TEST(LineRasterTest, CompositorLaysOnEveryTouchedPixel) {
    std::vector<Line> dots;
    for (int row = 0; row < 20; ++row) {
        int x = row % CoverageGroup;
        for (int gap = 1; x < 395; gap = gap % 19 + 1, x += gap + 1) {
            dots.push_back({x + 0.5, row * 3 + 1.5, x + 0.5, row * 3 + 1.5, 1, 0x0000FF});
        }
    }
    const QImage image = RenderMovie(WrittenMovie(400, 300, dots), QSize(400, 300));
    int missing = 0;
    for (const Line& dot : dots) {
        const QRgb pixel = image.pixel(static_cast<int>(dot.x0), static_cast<int>(dot.y0));
        if (pixel != qRgb(255, 0, 0) && ++missing <= 5) {
            ADD_FAILURE() << "dot at " << dot.x0 << ", " << dot.y0 << " is " << std::hex << pixel;
        }
    }
    EXPECT_EQ(missing, 0);
}

bool Draw(const Movie& movie, double scale) {
    QImage picture(StageSize(movie, scale), QImage::Format_RGB32);
    return RenderMovieOver(movie, picture);
}

// Movies made to cost as much as can be: each ends at once, drawn or refused. Pictures of 1,600
// pixels a side: the stage, 100 pixels a side, at 16 times.
TEST(LineRasterTest, HostileMoviesEndQuickly) {
    const Movie lines = Read(testing::WidestLinesMovie(2000));
    EXPECT_TRUE(Draw(lines, 16));
    QImage picture(StageSize(lines, 16), QImage::Format_RGB32);
    ASSERT_TRUE(RenderMovieOver(lines, picture));
    EXPECT_EQ(picture.pixel(800, 800), qRgb(0, 0, 0));

    const Bytes manyEdges = testing::Compressed(testing::WidestLinesMovie(200000));
    EXPECT_LT(manyEdges.size(), 20000u);
    EXPECT_TRUE(Draw(Read(manyEdges), 16));

    EXPECT_TRUE(Draw(Read(testing::PlacedManyTimesMovie(2000, 4000)), 16));
    // Translucent, so that each placement shows through the next: too much to draw.
    EXPECT_FALSE(Draw(Read(testing::PlacedManyTimesMovie(2000, 4000, 128)), 24));
}

// Fills and placements cost what their rows and pixels cost, however their edges cross: a star
// whose 60,001 edges cross one another everywhere, a shape whose bounds lie about edges that
// reach ±65,535 twips, 60,000 turned translucent placements and 65,535 shapes each end at once,
// drawn where they are small enough and refused where not.
TEST(LineRasterTest, HostileFillsAndPlacementsEndQuickly) {
    struct Case {
        const char* name;
        Bytes movie;
        double scale;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"fill star", testing::FillStarMovie(60001), 1, true},
        {"lying bounds at 16x", testing::LyingBoundsMovie(4000), 16, true},
        {"turned placements", testing::TurnedPlacementsMovie(60000), 1, true},
        {"many shapes", testing::ManyShapesMovie(65535), 1, true},
        {"many shapes at 24x", testing::ManyShapesMovie(65535), 24, false},
    };
    for (const Case& c : cases) {
        const Movie movie = Read(c.movie);
        QImage picture(StageSize(movie, c.scale), QImage::Format_RGB32);
        picture.fill(Qt::green);
        ASSERT_EQ(RenderMovieOver(movie, picture), c.drawn) << c.name;
        // Drawn: the background and something over it; refused: left as it was.
        const auto* pixels = reinterpret_cast<const QRgb*>(picture.constBits());
        const auto* end = pixels + static_cast<std::ptrdiff_t>(picture.width()) * picture.height();
        EXPECT_EQ(std::count(pixels, end, qRgb(0, 255, 0)), c.drawn ? 0 : end - pixels) << c.name;
        if (c.drawn) {
            EXPECT_LT(std::count(pixels, end, qRgb(255, 255, 255)), end - pixels) << c.name;
        }
    }
}

// Drawings past what may be drawn are refused before any pixel is drawn: a picture of 2400
// pixels a side covered by translucent lines 4,000 times over.
TEST(LineRasterTest, TooComplexToDrawIsRefusedAtOnce) {
    const Movie movie = Read(testing::PlacedManyTimesMovie(1, 4000, 128));
    QImage picture(2400, 2400, QImage::Format_RGB32);
    picture.fill(Qt::green);
    EXPECT_FALSE(RenderMovieOver(movie, picture));
    EXPECT_EQ(picture.pixel(5, 5), qRgb(0, 255, 0));  // left as it was
    EXPECT_TRUE(RenderMovie(movie, QSize(2400, 2400)).isNull());
}

// The documents of this program that cost most, the widest pen across the largest canvas in
// 1,000 pens and the largest document, at their size and twice it, are drawn, with room to spare.
TEST(LineRasterTest, TheLargestDocumentsAreNeverRefused) {
    for (const auto fill : {testing::FillWidestPensDocument, testing::FillLargestDocument}) {
        testing::StartFreshProgram();
        fill();
        BuildMovie();
        const Movie movie = Read(Bytes(MovieBuffer.begin(), MovieBuffer.begin() + MovieLength));
        for (const double scale : {1.0, 2.0}) {
            const DrawingEstimate estimate = EstimateDrawing(movie, StageSize(movie, scale));
            EXPECT_TRUE(estimate.within) << scale;
            EXPECT_LT(estimate.time, estimate.limit * 3 / 4) << scale;
        }
    }
}

}  // namespace
}  // namespace nubiro
