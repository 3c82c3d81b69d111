// Golden pictures, exact to the level: the hash of every coverage kernel's levels, of every
// sampler's samples and of whole drawings, at scale 1 and 2. A change that moves any level by one
// fails here, where the picture tests allow a few levels. Update a hash only on purpose, saying
// in the commit why the pictures changed.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "drawings.h"
#include "render/movie_render.h"
#include "render/movie_render_coverage.h"
#include "render/movie_render_samples.h"
#include "support/hostile_movies.h"
#include "support/movie_samples.h"
#include "written_movie.h"

namespace nubiro {
namespace {

using testing::Bytes;
using testing::Line;
using testing::Read;
using testing::SwfBytes;
using testing::Tag;
using testing::WrittenMovie;

// FNV-1a of the bytes, shown as hexadecimal.
class Hash {
  public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001B3u;
    }
    std::string Text() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
        return text;
    }

  private:
    std::uint64_t value_ = 0xCBF29CE484222325u;
};

// A stroke in pixels at scale 1, and the box of pixels a kernel is asked for.
struct KernelCase {
    float x, y, vx, vy, halfWidth;
    int top, bottom, first, last;
};

// Dots, level, upright and slanting strokes from a hairline to the widest pen's edge.
const std::vector<KernelCase>& KernelCases() {
    static const std::vector<KernelCase> cases = {
        {10.5f, 5.5f, 0, 0, 0.5f, 0, 11, 0, 20},              // a one-pixel dot
        {10.3f, 5.7f, 0, 0, 6, 0, 11, 3, 18},                 // a wide dot, off centre
        {0, 3.25f, 40, 0, 1.5f, 0, 7, 1, 39},                 // level
        {7.5f, 0, 0, 30, 2, 0, 30, 2, 13},                    // upright
        {1, 1, 37.3f, 21.9f, 0.5f, 0, 24, 0, 40},             // slanting hairline
        {3, 40, 60, -35, 12, 2, 41, 5, 63},                   // slanting, wide
        {200.2f, 150.7f, -180, 95, 127.5f, 100, 110, 0, 60},  // the widest pen's edge
        {5, 5, 2, 1, 0.5f, 4, 6, 7, 7},                       // a single pixel
        {2.25f, 3.75f, 21.5f, 0.25f, 0.5f, 0, 8, 0, 30},      // nearly level, thin
    };
    return cases;
}

StrokeFrame Frame(float x, float y, float vx, float vy, float halfWidth) {
    const float length2 = vx * vx + vy * vy;
    return {x, y, vx, vy, length2 > 0 ? 1 / length2 : 0.0f, halfWidth + 0.5f};
}

// The levels each kernel of k gives every case at the scale, over the box and over spans of
// rows that narrow and widen, one hash for the box kernel and one for the spans kernel.
std::pair<std::string, std::string> KernelHashes(const NamedKernel& k, int scale) {
    Hash box, spans;
    const auto s = static_cast<float>(scale);
    for (const KernelCase& c : KernelCases()) {
        const StrokeFrame stroke = Frame(c.x * s, c.y * s, c.vx * s, c.vy * s, c.halfWidth * s);
        const int top = c.top * scale, bottom = c.bottom * scale + scale - 1;
        const int first = c.first * scale, last = c.last * scale + scale - 1;
        const int end = last + 1 + 2 * CoverageGroup;
        const auto stride = static_cast<std::size_t>(end);
        const std::size_t rows = static_cast<std::size_t>(bottom - top) + 1;
        std::vector<std::uint8_t> levels(rows * stride, 0);
        k.kernel(stroke, top, bottom, first, last, levels.data(), stride);
        box.Add(levels.data(), levels.size());
        std::vector<RowSpan> rowSpans;
        for (int r = top; r <= bottom; ++r) {
            rowSpans.push_back({first + r % 5, last - r % 3 * CoverageGroup / 2});
        }
        std::fill(levels.begin(), levels.end(), 0);
        k.spans(stroke, top, bottom, rowSpans.data(), levels.data(), stride);
        spans.Add(levels.data(), levels.size());
    }
    return {box.Text(), spans.Text()};
}

// Each kernel's levels, exact. Kernels may differ from the plain one by a level (see
// EveryKernelGivesThePlainKernelsCoverage), so each has hashes of its own.
TEST(RenderGoldens, EachCoverageKernelAtScalesOneAndTwo) {
    struct Golden {
        const char* kernel;
        int scale;
        const char* box;
        const char* spans;
    };
    const std::vector<Golden> goldens = {
        {"plain", 1, "336ca730807e3877", "79e52df4e2513591"},
        {"plain", 2, "6ff4677faf0b95c4", "032481d305183d39"},
        {"sse2", 1, "f051ad3017606f92", "35be35539565995b"},
        {"sse2", 2, "3108cdced03ab25d", "ddfc88860512ea3e"},
        {"avx2", 1, "ece9314c1ff3b80d", "e26d50dedb791e10"},
        {"avx2", 2, "774ac8fbd4d38d04", "a70eec93afa8a4d8"},
    };
    int checked = 0;
    for (const NamedKernel& k : CoverageKernels()) {
        if (!k.supported) continue;
        for (const Golden& g : goldens) {
            if (std::strcmp(g.kernel, k.name) != 0) continue;
            const auto [box, spans] = KernelHashes(k, g.scale);
            EXPECT_EQ(box, g.box) << k.name << " box at scale " << g.scale;
            EXPECT_EQ(spans, g.spans) << k.name << " spans at scale " << g.scale;
            ++checked;
        }
    }
    EXPECT_GE(checked, 2);  // the plain kernel at least
}

// Pixels near strokes of every kind, each sampled for the stroke and the next one; every fifth
// pixel's outlines alike, so passed over.
std::string SamplerHash(const NamedSampler& sampler, int scale) {
    const float s = static_cast<float>(scale);
    const std::vector<StrokeFrame> frames = {
        Frame(10.5f * s, 5.5f * s, 0, 0, 0.5f * s),                  // a dot
        Frame(3.2f * s, 7.25f * s, 20 * s, 0, 0.5f * s),             // level
        Frame(7.75f * s, 1 * s, 0, 15 * s, 1.5f * s),                // upright
        Frame(1.1f * s, 2.3f * s, 17.4f * s, 9.9f * s, 0.5f * s),    // slanting
        Frame(30.3f * s, 4.6f * s, -25.2f * s, 14.1f * s, 4 * s),    // wider, leftwards
        Frame(2.05f * s, 12.4f * s, 30 * s, 0.02f * s, 0.75f * s),   // nearly level
        Frame(12.5f * s, 12.5f * s, 6.5f * s, -6.5f * s, 0.5f * s),  // at 45 degrees
    };
    std::vector<RunStroke> strokes(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) strokes[i].frame = &frames[i];
    RunConflicts conflicts;
    std::mt19937 random(21);
    for (std::uint32_t i = 0; i < frames.size(); ++i) {
        const StrokeFrame& f = frames[i];
        for (int n = 0; n < 60; ++n) {
            const float t = std::uniform_real_distribution<float>(0, 1)(random);
            const float away = std::uniform_real_distribution<float>(-f.reach, f.reach)(random);
            const auto side = static_cast<float>(n % 3 - 1);
            const int x = static_cast<int>(std::floor(f.fromX + t * f.vx + away));
            const int y = static_cast<int>(std::floor(f.fromY + t * f.vy + away * side));
            const auto pixel = static_cast<std::uint32_t>(conflicts.pixels.size());
            conflicts.pixels.push_back({0, x, y, {}, n % 5 != 0});
            conflicts.samplings.push_back({pixel, i});
            conflicts.samplings.push_back(
                {pixel, (i + 1) % static_cast<std::uint32_t>(frames.size())});
        }
    }
    sampler.sample(conflicts, strokes.data());
    Hash hash;
    for (const ConflictPixel& p : conflicts.pixels) hash.Add(&p.samples, sizeof p.samples);
    return hash.Text();
}

// Every sampler gives the plain one's samples bit for bit, so one hash a scale holds for all.
TEST(RenderGoldens, EachSamplerAtScalesOneAndTwo) {
    const std::vector<std::pair<int, const char*>> goldens = {{1, "6c5abe1a76e9ea35"},
                                                              {2, "e196cf0e5228b077"}};
    for (const NamedSampler& sampler : Samplers()) {
        if (!sampler.supported) continue;
        for (const auto& [scale, golden] : goldens) {
            EXPECT_EQ(SamplerHash(sampler, scale), golden) << sampler.name << " at " << scale;
        }
    }
}

// Thin translucent pens on a DefineShape3: two of them zigzag across each other, so their
// ramps lie over one another and over themselves where they turn.
Bytes TranslucentThinPensMovie() {
    SwfBytes shape;
    shape.U16(1).Rect(0, 4000, 0, 3000).U8(0).U8(2);
    shape.U16(20).U8(200).U8(30).U8(30).U8(128);  // 1 pixel, red at half opacity
    shape.U16(60).U8(20).U8(40).U8(220).U8(77);   // 3 pixels, blue, less opaque
    shape.U8(0x02);                               // no bits for fills, two for lines
    shape.Change({.move = true, .x = 150, .y = 170, .line = 1}, 0, 2);
    for (int i = 0; i < 12; ++i) shape.Line(i % 2 == 0 ? 3610 : -3590, 210 + i * 7);
    shape.Change({.move = true, .x = 333, .y = 2800, .line = 2}, 0, 2);
    for (int i = 0; i < 9; ++i) shape.Line(i % 2 == 0 ? 3300 : -3150, -290 - i * 5);
    return testing::HandMadeMovie(4000, 3000,
                                  {Tag(32, shape.EndShape().bytes()), testing::PlaceObject2(1, 1)});
}

std::string PictureHash(const QImage& picture) {
    Hash hash;
    for (int y = 0; y < picture.height(); ++y) {
        hash.Add(picture.constScanLine(y), static_cast<std::size_t>(picture.width()) * 4);
    }
    return hash.Text();
}

// Whole drawings through the fastest kernels and sampler this processor runs: the hashes are
// those of the kernels named, and a processor whose fastest kernels differ skips them.
TEST(RenderGoldens, DrawingsAtScalesOneAndTwo) {
    const std::vector<Line> crossing = {
        {20, 20, 380, 280, 9, 0x0000FF},    {20, 280, 380, 20, 9, 0x0000FF},
        {200, 10, 200, 290, 30, 0x00AA00},  {50, 150, 350, 150, 1, 0},
        {100, 100, 100, 100, 40, 0xFF0000}, {300.5, 50, 301, 250, 255, 0x808080},
    };
    struct Golden {
        const char* name;
        Movie movie;
        const char* atOne;
        const char* atTwo;
    };
    const std::vector<Golden> goldens = {
        {"crossing pens", WrittenMovie(400, 300, crossing), "95bdeb9df16088b7", "18d9a2b0a1813d26"},
        {"thin pens", WrittenMovie(400, 300, testing::RandomLines(300, 400, 300, 12, 1)),
         "605741b157ed9742", "5afd6f82fe1dd1a5"},
        {"wide pens", WrittenMovie(300, 200, testing::RandomLines(60, 300, 200, 255, 2)),
         "7a4c77961cb0c39f", "9a31af510a0e61ce"},
        {"dense freehand, default pen",
         WrittenMovie(200, 150, testing::DenseFreehand(4000, 200, 150, 13)), "d2589752e08e1d77",
         "7bb47e5bd5d2ce69"},
        {"dense freehand, 5 pixels",
         WrittenMovie(200, 150, testing::DenseFreehand(600, 200, 150, 14, 5)), "1c0bf1031cd5a0bc",
         "9569e1fea77cc831"},
        {"translucent thin pens", Read(TranslucentThinPensMovie()), "eaa662b0b828bd6b",
         "ed7a154c506dcced"},
        {"translucent widest lines", Read(testing::WidestLinesMovie(3, 128)), "2447dc3cb4543f65",
         "a6ea29d867e83c25"},
        {"translucent, placed over itself", Read(testing::PlacedManyTimesMovie(3, 3, 100)),
         "6e4c860cf61bf1a5", "5d32c12b800eb525"},
        {"translucent fill star", Read(testing::FillStarMovie(101)), "145321860e099215",
         "561d66e9b9c36cab"},
        {"curves, fills, placements", Read(testing::CurveAndSquareMovie()), "af74982d7d464f11",
         "53a123f58497660a"},
        {"fills under and over a wide pen", Read(testing::FillsAroundAWidePenMovie()),
         "f2f5b68bf6ff76a5", "7d83513a1de18525"},
    };
    const std::string kernel = FastestKernels().name;
    if (kernel != "avx2") GTEST_SKIP() << "hashes are of the avx2 kernels, not " << kernel;
    for (const Golden& g : goldens) {
        EXPECT_EQ(PictureHash(RenderMovie(g.movie, StageSize(g.movie, 1))), g.atOne) << g.name;
        EXPECT_EQ(PictureHash(RenderMovie(g.movie, StageSize(g.movie, 2))), g.atTwo) << g.name;
    }
}

}  // namespace
}  // namespace nubiro
