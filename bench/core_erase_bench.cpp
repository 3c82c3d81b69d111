// The eraser on a dense drawing: 100,000 segments of freehand-like strokes in every pen width,
// all within 100 × 100 pixels, so that each eraser move has thousands of lines about it.
#include <benchmark/benchmark.h>

#include <random>

#include "document/document.h"
#include "document/stroke.h"

namespace nubiro {
namespace {

constexpr std::int32_t Area = 100;
constexpr std::int32_t AreaLeft = 450;

void MakeDenseDocument(std::int32_t segments) {
    ZeroDocumentState();
    CanvasWidth = CanvasHeight = MaxCanvasSize;
    StyleTop = 11;
    for (std::int32_t i = 0; i <= StyleTop; ++i) StyleWidth[i] = static_cast<std::uint8_t>(i + 1);
    std::mt19937 random(7);
    auto between = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    std::int32_t x = 0, y = 0, style = 1;
    for (std::int32_t k = 1; k <= segments; ++k) {
        if (k % 50 == 1) {
            x = AreaLeft + between(0, Area);
            y = AreaLeft + between(0, Area);
            style = between(1, StyleTop + 1);
        }
        const std::int32_t toX = std::clamp(x + between(-6, 6), AreaLeft, AreaLeft + Area);
        const std::int32_t toY = std::clamp(y + between(-6, 6), AreaLeft, AreaLeft + Area);
        Segments[k] = {20 * x, 20 * y, 20 * (toX - x), 20 * (toY - y), style};
        x = toX;
        y = toY;
    }
    SegmentCount = segments + 1;
}

// One move of an eraser stroke under way, at places across the area; the flags it sets are
// cleared between moves, so that every move finds as much to erase.
void BM_EraseAt(benchmark::State& state) {
    MakeDenseDocument(static_cast<std::int32_t>(state.range(0)));
    StartStrokePoints(AreaLeft, AreaLeft);
    EraseAt(AreaLeft, AreaLeft);  // the first move makes the grid
    std::int32_t step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Erased.fill(false);
        state.ResumeTiming();
        const double at = AreaLeft + (step++ * 7) % Area;
        EraseAt(at, AreaLeft + Area - at + AreaLeft - 5);
    }
}
BENCHMARK(BM_EraseAt)->ArgName("segments")->Arg(100000)->Unit(benchmark::kMicrosecond);

// The first move of an eraser stroke, which checks that the grid of segments still holds; after
// a change other than a new stroke (an undo, an open) it makes the grid again.
void BM_EraseAtFirstMove(benchmark::State& state) {
    MakeDenseDocument(static_cast<std::int32_t>(state.range(0)));
    const bool changed = state.range(1) != 0;
    for (auto _ : state) {
        if (changed) Segments[1].X ^= 20;
        StartStrokePoints(AreaLeft, AreaLeft);
        EraseAt(AreaLeft + Area / 2, AreaLeft + Area / 2);
        benchmark::DoNotOptimize(Erased.data());
    }
}
BENCHMARK(BM_EraseAtFirstMove)
    ->ArgNames({"segments", "changed"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nubiro
