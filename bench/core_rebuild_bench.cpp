// The rebuild at the end of one stroke (scale, style, segments, movie, rec.swf) on documents of
// growing size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/headless_window.h"
#include "document/stroke.h"
#include "files/app_folder.h"
#include "files/atomic_file.h"
#include "swf/movie_writer.h"

namespace nubiro {
namespace {

// A document of `segments` short strokes spread over a 400 x 300 canvas, in a few pens.
void MakeDocument(std::int32_t segments) {
    ZeroDocumentState();
    HeadlessWindow window;
    ResetDocument(window);
    ComputeScale(400, 300);
    for (std::int32_t k = 0; k < segments; ++k) {
        FindOrAddStyle(1 + k % 4, (k % 3) * 0x7F);
        const std::int32_t x = (k * 37) % 390;
        const std::int32_t y = (k * 91) % 290;
        StartStrokePoints(x, y);
        AppendStroke(x + 1 + k % 9, y + k % 7);
    }
}

void RebuildOneStroke(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "nubiro-bench";
    std::filesystem::create_directories(folder);
    AppFolder = folder;
    const auto segments = static_cast<std::int32_t>(state.range(0));
    MakeDocument(segments - 1);
    MovieWorkspace workspace;
    std::size_t movieBytes = 0;
    for (auto _ : state) {
        // The last stroke is taken out again after each round, so every round adds one segment
        // to a document of the same size.
        StartStrokePoints(100, 100);
        ComputeScale(400, 300);
        FindOrAddStyle(3, 255);
        AppendStroke(150, 80);
        const std::vector<std::uint8_t> movie = workspace.Build(CopyMovieDrawing());
        benchmark::DoNotOptimize(ReplaceFile(MovieFilePath(), movie, FlushPolicy::LeaveToSystem));
        movieBytes = movie.size();
        --SegmentCount;
    }
    state.counters["movie_bytes"] = static_cast<double>(movieBytes);
    std::filesystem::remove_all(folder);
}

BENCHMARK(RebuildOneStroke)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nubiro
