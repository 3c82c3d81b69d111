// The replay of a large freehand drawing: 100,000 segments in strokes of 50 in 12 pens, as an
// animated movie of 120 frames (10 seconds at 12 a second) and as a self-drawing SVG of as many
// steps.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/replay_order.h"
#include "files/svg_replay_writer.h"
#include "support/largest_document.h"
#include "swf/replay_writer.h"

namespace nubiro {
namespace {

constexpr std::int32_t Pens = 12;

void BM_ReplaySwf(benchmark::State& state) {
    const auto segments = static_cast<std::int32_t>(state.range(0));
    const auto frames = static_cast<std::int32_t>(state.range(1));
    testing::FillFreehandDocument(segments, Pens);
    std::vector<std::uint8_t> movie;
    for (auto _ : state) {
        BuildReplayMovie(movie, frames / 12, 12);
        benchmark::DoNotOptimize(movie.data());
    }
    state.counters["bytes"] = static_cast<double>(movie.size());
}
BENCHMARK(BM_ReplaySwf)
    ->ArgNames({"segments", "frames"})
    ->Args({100000, 120})
    ->Unit(benchmark::kMillisecond);

void BM_ReplaySvg(benchmark::State& state) {
    testing::FillFreehandDocument(static_cast<std::int32_t>(state.range(0)), Pens);
    std::string svg;
    for (auto _ : state) {
        WriteSvgReplayText(svg, "drawing.nfla", DefaultReplaySeconds);
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["bytes"] = static_cast<double>(svg.size());
}
BENCHMARK(BM_ReplaySvg)->ArgNames({"segments"})->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nubiro
