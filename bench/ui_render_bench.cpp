// The renderer alone, as nfla render runs it (the movie read from its bytes and drawn, no PNG):
// the largest drawing of the widest pen, the long lines of the reload benchmark at the screen
// densities of 1 and 2, and movies made to cost as much as they can.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QRect>
#include <array>
#include <cstdlib>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "document/document.h"
#include "render/movie_render.h"
#include "support/hostile_movies.h"
#include "support/largest_document.h"
#include "support/reload_drawings.h"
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
    // What the budget made of it, in seconds: the estimate it decided by and the limit.
    const MovieReadResult read = ReadMovie(file);
    const DrawingEstimate estimate = EstimateDrawing(read.movie, StageSize(read.movie, scale));
    state.counters["estimate_s"] = static_cast<double>(estimate.time) / 1e9;
    state.counters["limit_s"] = static_cast<double>(estimate.limit) / 1e9;
    state.counters["work_G"] = static_cast<double>(estimate.work) / 1e9;
    state.counters["bands_s"] = static_cast<double>(estimate.bandsTime) / 1e9;
    state.counters["outside_s"] = static_cast<double>(estimate.outsideTime) / 1e9;
    state.counters["planning_s"] = static_cast<double>(estimate.planningTime) / 1e9;
}

// The document as the program writes it.
Bytes DocumentMovie(void (*fill)()) {
    ZeroDocumentState();
    fill();
    BuildMovie();
    return Bytes(MovieBuffer.begin(), MovieBuffer.begin() + MovieLength);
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

// The documents that cost the renderer most, at their size and twice it.
void BM_Render_LargestDocument(benchmark::State& state) {
    Render(state, DocumentMovie(testing::FillLargestDocument), static_cast<double>(state.range(0)));
}
BENCHMARK(BM_Render_LargestDocument)
    ->Name("BM_Render/largest_document")
    ->ArgNames({"scale"})
    ->DenseRange(1, 2)
    ->Unit(benchmark::kMillisecond);

void BM_Render_WidestPens(benchmark::State& state) {
    Render(state, DocumentMovie(testing::FillWidestPensDocument),
           static_cast<double>(state.range(1)));
}
BENCHMARK(BM_Render_WidestPens)
    ->Name("BM_Render/widest_pens")
    ->ArgNames({"pens", "scale"})
    ->ArgsProduct({{MaxStyleIndex}, {1, 2}})
    ->Unit(benchmark::kMillisecond);

// The default pen's dense freehand that the reload benchmark shows, drawn alone.
void BM_Render_FreehandDefaultPen(benchmark::State& state) {
    MakeDocument(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                 static_cast<int>(state.range(2)), Drawing::FreehandDefaultPen);
    BuildMovie();
    Render(state, Bytes(MovieBuffer.begin(), MovieBuffer.begin() + MovieLength), 1);
}
BENCHMARK(BM_Render_FreehandDefaultPen)
    ->Name("BM_Render/freehand_default_pen")
    ->ArgNames({"segments", "width", "height"})
    ->Args({MaxSegmentIndex, 1000, 1000})
    ->Args({10000, 400, 300})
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

// A drawing over a picture of the same movie clipped to part of it, as the display draws again
// where a stroke changed it: 10,000 segments at 400 × 300, drawn whole, within the box of the
// stroke release benchmark's line ((10, 10) to (300, 200)), and within a box 40 pixels a side.
void BM_Render_Clipped(benchmark::State& state) {
    MakeDocument(10000, 400, 300, static_cast<Drawing>(state.range(0)));
    BuildMovie();
    const MovieReadResult read =
        ReadMovie(Bytes(MovieBuffer.begin(), MovieBuffer.begin() + MovieLength));
    if (!read.ok) state.SkipWithError("the movie could not be read");
    const std::array<QRect, 3> clips{QRect(0, 0, 400, 300), QRect(QPoint(10, 10), QPoint(300, 200)),
                                     QRect(180, 130, 40, 40)};
    const QRect clip = clips[static_cast<std::size_t>(state.range(1))];
    QImage picture(400, 300, QImage::Format_RGB32);
    RenderMovieOver(read.movie, picture);
    for (auto _ : state) {
        state.counters["drawn"] = RenderMovieOver(read.movie, picture, 0, clip) ? 1 : 0;
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_Render_Clipped)
    ->Name("BM_Render/clipped")
    ->ArgNames({"drawing", "clip"})
    ->ArgsProduct({{static_cast<int>(Drawing::FreehandDefaultPen),
                    static_cast<int>(Drawing::LongLines)},
                   {0, 1, 2}})
    ->UseRealTime()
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
    ->ArgsProduct({{4000}, {1, 4, 16, 64}})
    ->Unit(benchmark::kMillisecond);

void BM_Render_TurnedPlacements(benchmark::State& state) {
    Render(state, testing::TurnedPlacementsMovie(static_cast<int>(state.range(0))),
           static_cast<double>(state.range(1)));
}
BENCHMARK(BM_Render_TurnedPlacements)
    ->Name("BM_Render/hostile/turned_placements")
    ->ArgNames({"placements", "scale"})
    ->ArgsProduct({{60000}, {1, 2, 16, 64}})
    ->Unit(benchmark::kMillisecond);

void BM_Render_ManyShapes(benchmark::State& state) {
    Render(state, testing::ManyShapesMovie(static_cast<int>(state.range(0))),
           static_cast<double>(state.range(1)));
}
BENCHMARK(BM_Render_ManyShapes)
    ->Name("BM_Render/hostile/many_shapes")
    ->ArgNames({"shapes", "scale"})
    ->ArgsProduct({{65535}, {1, 2, 16, 64}})
    ->Unit(benchmark::kMillisecond);

// The largest count up to most whose movie the budget draws at scale.
int LargestDrawn(Bytes (*movie)(int), double scale, int most) {
    const auto drawn = [&](int count) {
        const MovieReadResult read = ReadMovie(movie(count));
        return read.ok && EstimateDrawing(read.movie, StageSize(read.movie, scale)).within;
    };
    int low = 1;  // drawn
    int high = most;
    if (drawn(high)) return high;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (drawn(middle) ? low : high) = middle;
    }
    return low;
}

// Movies made to land just under the budget, found by their count at each scale: a star of as
// many edges as there can be, and as many translucent placements of 200 widest lines.
Bytes OddStar(int halfEdges) { return testing::FillStarMovie(2 * halfEdges + 1); }

Bytes TranslucentPlacements(int placements) {
    return testing::PlacedManyTimesMovie(200, placements, 128);
}

// Each movie once for each scale: finding it plans the movie many times.
void RenderBudgetEdge(benchmark::State& state, Bytes (*movie)(int), int most) {
    const double scale = static_cast<double>(state.range(0));
    static std::map<std::pair<Bytes (*)(int), double>, int> found;
    int& count = found[{movie, scale}];
    if (count == 0) count = LargestDrawn(movie, scale, most);
    Render(state, movie(count), scale);
    state.counters["count"] = count;
}

void BM_Render_BudgetEdgeFillStar(benchmark::State& state) {
    RenderBudgetEdge(state, OddStar, 500'000);
}
BENCHMARK(BM_Render_BudgetEdgeFillStar)
    ->Name("BM_Render/budget_edge/fill_star")
    ->ArgNames({"scale"})
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_Render_BudgetEdgePlacements(benchmark::State& state) {
    RenderBudgetEdge(state, TranslucentPlacements, 40'000);
}
BENCHMARK(BM_Render_BudgetEdgePlacements)
    ->Name("BM_Render/budget_edge/translucent_placements")
    ->ArgNames({"scale"})
    ->Arg(16)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace nubiro
