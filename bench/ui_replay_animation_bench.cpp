// The replay as animated pictures of a freehand drawing of 100,000 segments in strokes of 50 in
// 12 pens on a 400 × 300 canvas: its 120 frames (10 seconds at 12 a second) drawn and encoded
// as lossless WebP and as GIF, the replay movie built first as the export builds it. The
// counters give the file's bytes beside the PNG picture of the drawing.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "render/document_picture.h"
#include "render/movie_render.h"
#include "render/replay_animation.h"
#include "support/largest_document.h"
#include "swf/replay_writer.h"

namespace nubiro {
namespace {

constexpr std::int32_t Pens = 12;

void ReplayAnimation(benchmark::State& state, AnimationFormat format) {
    const auto segments = static_cast<std::int32_t>(state.range(0));
    const auto frames = static_cast<std::int32_t>(state.range(1));
    testing::FillFreehandDocument(segments, Pens, 400, 300);
    std::vector<std::uint8_t> animation;
    for (auto _ : state) {
        std::vector<std::uint8_t> movie;
        BuildReplayMovie(movie, frames / 12, 12);
        if (!EncodeReplayAnimation(movie, 1.0, format, animation).ok) {
            state.SkipWithError("the animation could not be made");
        }
        benchmark::DoNotOptimize(animation.data());
    }
    const MovieReadResult drawing = ReadDocumentMovie();
    QByteArray png;
    if (!drawing.ok ||
        !EncodePng(RenderMovie(drawing.movie, StageSize(drawing.movie)), 1.0, png).ok) {
        state.SkipWithError("the drawing's picture could not be made");
    }
    state.counters["bytes"] = static_cast<double>(animation.size());
    state.counters["png_bytes"] = static_cast<double>(png.size());
}

void BM_ReplayWebp(benchmark::State& state) { ReplayAnimation(state, AnimationFormat::Webp); }
BENCHMARK(BM_ReplayWebp)
    ->ArgNames({"segments", "frames"})
    ->Args({100000, 120})
    ->Unit(benchmark::kMillisecond);

void BM_ReplayGif(benchmark::State& state) { ReplayAnimation(state, AnimationFormat::Gif); }
BENCHMARK(BM_ReplayGif)
    ->ArgNames({"segments", "frames"})
    ->Args({100000, 120})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nubiro
