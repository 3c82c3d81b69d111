// The renderer alone, as nfla render runs it (the movie read from its bytes and drawn, no PNG):
// the largest drawing of the widest pen, the long lines of the reload benchmark at the screen
// densities of 1 and 2, and movies made to cost as much as they can.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdlib>
#include <random>
#include <vector>

#include "document/document.h"
#include "render/movie_render.h"
#include "support/hostile_movies.h"
#include "swf/movie_reader.h"
#include "swf/movie_writer.h"

namespace nubiro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every segment a chord across the canvas, pens of the given widths and random colours.
Bytes LongLinesMovie(int segments, int width, int height, int widest, bool allWidest) {
    ZeroDocumentState();
    CanvasWidth = width;
    CanvasHeight = height;
    std::mt19937 random(7);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    StyleTop = 11;
    for (int i = 0; i <= StyleTop; ++i) {
        StyleWidth[i] = static_cast<std::uint8_t>(allWidest ? widest : i + 1);
        StyleColor[i] = between(0, 0xFFFFFF);
    }
    SegmentCount = 1;
    for (int k = 0; k < segments; ++k) {
        const int x = between(0, width - 1);
        const int y = between(0, height - 1);
        Segments[SegmentCount++] = {x * 20, y * 20, (between(0, width - 1) - x) * 20,
                                    (between(0, height - 1) - y) * 20, between(1, StyleTop + 1)};
    }
    BuildMovie();
    return Bytes(MovieBuffer.begin(), MovieBuffer.begin() + MovieLength);
}

void Render(benchmark::State& state, const Bytes& file, double scale) {
    for (auto _ : state) {
        const MovieReadResult read = ReadMovie(file);
        if (!read.ok) state.SkipWithError("the movie could not be read");
        QImage picture(StageSize(read.movie, scale), QImage::Format_RGB32);
        state.counters["drawn"] = RenderMovieOver(read.movie, picture) ? 1 : 0;
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
}

void BM_Render_WideLines(benchmark::State& state) {
    const int side = static_cast<int>(state.range(1));
    Render(state, LongLinesMovie(static_cast<int>(state.range(0)), side, side, 255, true), 1);
}
BENCHMARK(BM_Render_WideLines)
    ->Name("BM_Render/wide_lines")
    ->ArgNames({"segments", "side"})
    ->Args({MaxSegmentIndex, MaxCanvasSize})
    ->Unit(benchmark::kMillisecond);

void BM_Render_LongLines(benchmark::State& state) {
    Render(state, LongLinesMovie(static_cast<int>(state.range(0)), 400, 300, 12, false),
           static_cast<double>(state.range(1)) / 2);
}
BENCHMARK(BM_Render_LongLines)
    ->Name("BM_Render/long_lines")
    ->ArgNames({"segments", "half_scale"})
    ->ArgsProduct({{10000}, {2, 3, 4}})
    ->Unit(benchmark::kMillisecond);

void BM_Render_Hostile(benchmark::State& state) {
    const int edges = static_cast<int>(state.range(0));
    const int placements = static_cast<int>(state.range(1));
    const Bytes movie = placements == 1 ? testing::WidestLinesMovie(edges)
                                        : testing::PlacedManyTimesMovie(edges, placements);
    Render(state, state.range(3) != 0 ? testing::Compressed(movie) : movie,
           static_cast<double>(state.range(2)));
}
BENCHMARK(BM_Render_Hostile)
    ->Name("BM_Render/hostile")
    ->ArgNames({"edges", "placements", "scale", "compressed"})
    ->Args({2000, 1, 64, 0})
    ->Args({200000, 1, 16, 1})
    ->Args({2000, 4000, 64, 0})
    ->Unit(benchmark::kMillisecond);

void BM_Render_FillStar(benchmark::State& state) {
    Render(state, testing::FillStarMovie(static_cast<int>(state.range(0))),
           static_cast<double>(state.range(1)));
}
BENCHMARK(BM_Render_FillStar)
    ->Name("BM_Render/hostile/fill_star")
    ->ArgNames({"edges", "scale"})
    ->ArgsProduct({{60001}, {1, 2, 16}})
    ->Unit(benchmark::kMillisecond);

void BM_Render_LyingBounds(benchmark::State& state) {
    Render(state, testing::LyingBoundsMovie(static_cast<int>(state.range(0))),
           static_cast<double>(state.range(1)));
}
BENCHMARK(BM_Render_LyingBounds)
    ->Name("BM_Render/hostile/lying_bounds")
    ->ArgNames({"edges", "scale"})
    ->ArgsProduct({{4000}, {1, 4, 16}})
    ->Unit(benchmark::kMillisecond);

void BM_Render_TurnedPlacements(benchmark::State& state) {
    Render(state, testing::TurnedPlacementsMovie(static_cast<int>(state.range(0))),
           static_cast<double>(state.range(1)));
}
BENCHMARK(BM_Render_TurnedPlacements)
    ->Name("BM_Render/hostile/turned_placements")
    ->ArgNames({"placements", "scale"})
    ->ArgsProduct({{60000}, {1, 16}})
    ->Unit(benchmark::kMillisecond);

void BM_Render_ManyShapes(benchmark::State& state) {
    Render(state, testing::ManyShapesMovie(static_cast<int>(state.range(0))),
           static_cast<double>(state.range(1)));
}
BENCHMARK(BM_Render_ManyShapes)
    ->Name("BM_Render/hostile/many_shapes")
    ->ArgNames({"shapes", "scale"})
    ->ArgsProduct({{65535}, {1, 16}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nubiro
