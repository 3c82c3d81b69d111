// The movie display showing a drawing: building and writing rec.swf, reading it and drawing the
// frame on the display's thread, for documents
// of 1,000, 10,000 and the largest number of segments, on the default and the largest canvas.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>

#include "document/document.h"
#include "files/app_folder.h"
#include "support/reload_drawings.h"
#include "swf/movie_writer.h"
#include "ui/fla.h"

namespace {

using nubiro::Drawing;

// The document is made once, before the loop, so only handing over its movie, writing it and
// drawing it are timed, and each iteration shows the same drawing.
void BM_Reload(benchmark::State& state, Drawing drawing) {
    const int segments = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    nubiro::MakeDocument(segments, width, height, drawing);
    const QString path = QString::fromStdString(nubiro::MovieFilePath().string());
    nubiro::Fla fla(std::make_shared<nubiro::DisplayThread>());
    fla.Resize(width, height);
    bool failed = false;
    // Each Shown overwrites the flag, so it tells of the latest showing alone; the loop reads it
    // after Settle.
    QObject::connect(&fla, &nubiro::Fla::Shown,
                     [&](std::uint64_t, const nubiro::FileResult& written,
                         const nubiro::FileResult& drawn) { failed = !written.ok || !drawn.ok; });
    for (auto _ : state) {
        // The copy of the drawing is taken anew in each iteration, so its cost is part of the
        // time.
        fla.Show(path, nubiro::CopyMovieDrawing());
        fla.Settle();
        if (failed) state.SkipWithError("the movie could not be shown");
    }
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(nubiro::MovieFilePath()));
}

void Sizes(benchmark::internal::Benchmark* bench) {
    for (const int segments : {1000, 10000, nubiro::MaxSegmentIndex}) {
        // The order must match the indexes BM_Reload reads: range(0) segments, range(1) width,
        // range(2) height. Three counts on two canvases make six runs for each drawing.
        bench->Args({segments, 400, 300});
        bench->Args({segments, 1000, 1000});
    }
    bench->ArgNames({"segments", "width", "height"})->Unit(benchmark::kMillisecond);
}

// The second argument becomes part of the name, as in
// BM_Reload/freehand/segments:1000/width:400/height:300.
BENCHMARK_CAPTURE(BM_Reload, freehand, Drawing::Freehand)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Reload, freehand_default_pen, Drawing::FreehandDefaultPen)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Reload, long_lines, Drawing::LongLines)->Apply(Sizes);

}  // namespace
