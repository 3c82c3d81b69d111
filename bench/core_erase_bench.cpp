// The eraser's first touch of a drawing just opened, and the eraser on a dense drawing: 100,000
// segments of freehand-like strokes in every pen width, all within 100 × 100 pixels, so that
// each eraser move has thousands of lines about it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>

#include "document/document.h"
#include "document/stroke.h"

namespace nubiro {
namespace {

constexpr std::int32_t Area = 100;
constexpr std::int32_t AreaLeft = 450;

// Every segment a chord across a 1000 × 1000 canvas, all in one pen of the width: the lines
// that cover the most of the canvas.
void MakeOpenedDrawing(std::int32_t segments, std::int32_t width) {
    ZeroDocumentState();
    CanvasWidth = CanvasHeight = MaxCanvasSize;
    StyleTop = 0;
    StyleWidth[0] = static_cast<std::uint8_t>(width);
    std::mt19937 random(7);
    auto pixel = [&] { return 20 * std::uniform_int_distribution<std::int32_t>(0, 999)(random); };
    for (std::int32_t k = 1; k <= segments; ++k) {
        const std::int32_t x = pixel();
        const std::int32_t y = pixel();
        Segments[k] = {x, y, pixel() - x, pixel() - y, 1};
    }
    SegmentCount = segments + 1;
}

// A line of /proc/self/status in megabytes: VmRSS, the resident set now, or VmHWM, its peak.
double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    double kilobytes = 0;
    while (status >> name) {
        if (name == field + ":") {
            status >> kilobytes;
            break;
        }
    }
    return kilobytes / 1024;
}

// The first move of an eraser stroke on a drawing just opened: everything the window's thread
// does before the move's lines are erased. Each round changes a segment, as opening another
// drawing would. peak_rss_mb is how far the process's peak resident set rose over its resident
// set with the drawing open, taken from the first run in the process: run this one first or
// alone, before anything else has used the eraser.
void BM_EraseFirstTouch(benchmark::State& state) {
    MakeOpenedDrawing(static_cast<std::int32_t>(state.range(0)),
                      static_cast<std::int32_t>(state.range(1)));
    static const double openedResident = StatusMegabytes("VmRSS");
    std::int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Erased.fill(false);
        Segments[1].X ^= 20;
        state.ResumeTiming();
        StartStrokePoints(0, 0);
        const double at = 100 + (round++ * 37) % 800;
        EraseAt(at, at);
        benchmark::DoNotOptimize(Erased.data());
    }
    state.counters["peak_rss_mb"] = StatusMegabytes("VmHWM") - openedResident;
}
BENCHMARK(BM_EraseFirstTouch)
    ->ArgNames({"segments", "width"})
    ->Args({90000, 255})
    ->Args({100000, 12})
    ->Unit(benchmark::kMillisecond);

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
