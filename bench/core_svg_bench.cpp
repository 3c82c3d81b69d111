// The SVG picture of the largest drawings: freehand strokes of joined segments in a few styles,
// and segments scattered over every one of the 1001 styles, each needing a move of its own.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "document/document.h"
#include "files/svg_writer.h"

namespace nubiro {
namespace {

// Deterministic pseudo-random numbers, so that every run measures the same document.
class Lcg {
  public:
    std::int32_t Next(std::uint32_t bound) {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::int32_t>((state_ >> 33) % bound);
    }

  private:
    std::uint64_t state_ = 1;
};

void SetStyles(std::int32_t top, Lcg& random) {
    StyleTop = top;
    for (std::int32_t i = 0; i <= top; ++i) {
        StyleWidth[i] = static_cast<std::uint8_t>(1 + i % 12);
        StyleColor[i] = random.Next(16777216);
    }
}

// Strokes of 20 to 200 pointer moves of up to 8 pixels, in 16 styles.
void DrawFreehand(std::int32_t segments) {
    Lcg random;
    CanvasWidth = MaxCanvasSize;
    CanvasHeight = MaxCanvasSize;
    SetStyles(15, random);
    SegmentCount = 1;
    while (SegmentCount <= segments) {
        const std::int32_t style = 1 + random.Next(16);
        const std::int32_t moves = 20 + random.Next(181);
        std::int32_t x = random.Next(20001);
        std::int32_t y = random.Next(20001);
        for (std::int32_t i = 0; i < moves && SegmentCount <= segments; ++i) {
            const std::int32_t dx = random.Next(321) - 160;
            const std::int32_t dy = random.Next(321) - 160;
            Segments[SegmentCount++] = {x, y, dx, dy, style};
            x += dx;
            y += dy;
        }
    }
}

void DrawScattered(std::int32_t segments) {
    Lcg random;
    CanvasWidth = MaxCanvasSize;
    CanvasHeight = MaxCanvasSize;
    SetStyles(MaxStyleIndex, random);
    SegmentCount = segments + 1;
    for (std::int32_t i = 1; i <= segments; ++i) {
        Segments[i] = {random.Next(1001) * 20, random.Next(1001) * 20, random.Next(401) * 20 - 4000,
                       random.Next(401) * 20 - 4000, 1 + random.Next(MaxStyleIndex + 1)};
    }
}

void Measure(benchmark::State& state) {
    std::string text;
    for (auto _ : state) {
        WriteSvgText(text, "drawing.nfla");
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["bytes_per_segment"] = static_cast<double>(text.size()) / state.range(0);
}

void BM_Svg(benchmark::State& state) {
    DrawFreehand(static_cast<std::int32_t>(state.range(0)));
    Measure(state);
}

void BM_SvgScattered(benchmark::State& state) {
    DrawScattered(static_cast<std::int32_t>(state.range(0)));
    Measure(state);
}

BENCHMARK(BM_Svg)->ArgName("segments")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvgScattered)->ArgName("segments")->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nubiro
