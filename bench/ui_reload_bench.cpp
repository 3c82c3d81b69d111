// The movie display showing a drawing: building and writing rec.swf, reading it and drawing the
// frame on the display's thread, for documents
// of 1,000, 10,000 and the largest number of segments, on the default and the largest canvas.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "document/document.h"
#include "files/app_folder.h"
#include "swf/movie_writer.h"
#include "ui/fla.h"

namespace {

using nubiro::CanvasHeight;
using nubiro::CanvasWidth;
using nubiro::SegmentCount;
using nubiro::Segments;

constexpr int StrokeLength = 50;  // segments of one freehand stroke

enum class Drawing { Freehand, FreehandDefaultPen, LongLines };

// Freehand strokes: short steps of a random walk, one pen of width 1 to 12 per stroke, or the
// default pen (1 pixel) throughout. Long lines: every segment a chord across the canvas with a
// pen of width 1 to 12, the most pixels a segment can cover.
void MakeDocument(int segments, int width, int height, Drawing drawing) {
    nubiro::ZeroDocumentState();
    CanvasWidth = width;
    CanvasHeight = height;
    std::mt19937 random(7);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    nubiro::StyleTop = 11;
    for (int i = 0; i <= nubiro::StyleTop; ++i) {
        nubiro::StyleWidth[i] = static_cast<std::uint8_t>(i + 1);
        nubiro::StyleColor[i] = between(0, 0xFFFFFF);
    }
    SegmentCount = 1;
    int x = 0;
    int y = 0;
    int style = 1;
    for (int k = 0; k < segments; ++k) {
        if (drawing == Drawing::LongLines || k % StrokeLength == 0) {
            x = between(0, width - 1);
            y = between(0, height - 1);
            style = drawing == Drawing::FreehandDefaultPen ? 1 : between(1, nubiro::StyleTop + 1);
        }
        const int toX = drawing == Drawing::LongLines
                            ? between(0, width - 1)
                            : std::clamp(x + between(-6, 6), 0, width - 1);
        const int toY = drawing == Drawing::LongLines
                            ? between(0, height - 1)
                            : std::clamp(y + between(-6, 6), 0, height - 1);
        Segments[SegmentCount++] = {x * 20, y * 20, (toX - x) * 20, (toY - y) * 20, style};
        x = toX;
        y = toY;
    }
}

void BM_Reload(benchmark::State& state, Drawing drawing) {
    const int segments = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    MakeDocument(segments, width, height, drawing);
    const QString path = QString::fromStdString(nubiro::MovieFilePath().string());
    nubiro::Fla fla(std::make_shared<nubiro::DisplayThread>());
    fla.Resize(width, height);
    bool failed = false;
    QObject::connect(&fla, &nubiro::Fla::Shown,
                     [&](std::uint64_t, const nubiro::FileResult& written,
                         const nubiro::FileResult& drawn) { failed = !written.ok || !drawn.ok; });
    for (auto _ : state) {
        fla.Show(path, nubiro::CopyMovieDrawing());
        fla.Settle();
        if (failed) state.SkipWithError("the movie could not be shown");
    }
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(nubiro::MovieFilePath()));
}

void Sizes(benchmark::internal::Benchmark* bench) {
    for (const int segments : {1000, 10000, nubiro::MaxSegmentIndex}) {
        bench->Args({segments, 400, 300});
        bench->Args({segments, 1000, 1000});
    }
    bench->ArgNames({"segments", "width", "height"})->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Reload, freehand, Drawing::Freehand)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Reload, freehand_default_pen, Drawing::FreehandDefaultPen)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Reload, long_lines, Drawing::LongLines)->Apply(Sizes);

}  // namespace
