// The recovery copy of a drawing of N freehand-like segments, each owning the cell at its end:
// what the window's thread spends on it (the work text, the note and handing both over), and
// what the writer's thread spends (compressing and replacing the copy on disk).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/document.h"
#include "document/headless_window.h"
#include "files/recovery_copy.h"
#include "files/recovery_writer.h"

namespace nubiro {
namespace {

// Deterministic pseudo-random numbers, so that every run measures the same drawing.
class Lcg {
  public:
    std::int32_t Between(std::int32_t low, std::int32_t high) {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return low + static_cast<std::int32_t>((state_ >> 33) % (high - low + 1));
    }

  private:
    std::uint64_t state_ = 1;
};

// Strokes of 50 short steps in a handful of styles on the largest canvas.
void FillDrawing(std::int32_t segments) {
    ZeroDocumentState();
    HeadlessWindow window;
    ResetDocument(window);
    CanvasWidth = MaxCanvasSize;
    CanvasHeight = MaxCanvasSize;
    StyleTop = 9;
    for (std::int32_t i = 0; i <= StyleTop; ++i) {
        StyleWidth[i] = static_cast<std::uint8_t>(1 + i);
        StyleColor[i] = i * 16411;
    }
    Lcg random;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t style = 1;
    for (std::int32_t k = 1; k <= segments; ++k) {
        if (k % 50 == 1) {
            x = random.Between(0, MaxCanvasSize - 1);
            y = random.Between(0, MaxCanvasSize - 1);
            style = random.Between(1, StyleTop + 1);
        }
        const std::int32_t toX = std::clamp(x + random.Between(-6, 6), 0, MaxCanvasSize - 1);
        const std::int32_t toY = std::clamp(y + random.Between(-6, 6), 0, MaxCanvasSize - 1);
        Segments[k] = {20 * x, 20 * y, 20 * (toX - x), 20 * (toY - y), style};
        OwnerMap[toX][toY] = k;
        x = toX;
        y = toY;
    }
    SegmentCount = segments + 1;
}

std::filesystem::path CopyFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "nubiro-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    return folder;
}

// The window's share, a copy of the tables whose text the writer makes: with the writer busy on
// the previous copies meanwhile, as while drawing.
void BM_RecoverySnapshot(benchmark::State& state) {
    FillDrawing(static_cast<std::int32_t>(state.range(0)));
    const auto folder = CopyFolder();
    {
        RecoveryWriter writer(folder / "copy.nfla", [](const FileResult&) {});
        for (auto _ : state) {
            RecoverySnapshot snapshot;
            TakeRecoveryDrawing(0, snapshot);
            writer.Write(std::move(snapshot));
        }
        writer.Finish();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecoverySnapshot)
    ->ArgName("segments")
    ->Arg(10000)
    ->Arg(MaxSegmentIndex)
    ->Unit(benchmark::kMillisecond);

// The writer's share for one copy, flushed to disk.
void BM_RecoveryCopyWrite(benchmark::State& state) {
    FillDrawing(static_cast<std::int32_t>(state.range(0)));
    RecoverySnapshot snapshot;
    TakeRecoveryDrawing(0, snapshot);
    const auto folder = CopyFolder();
    {
        RecoveryWriter writer(folder / "copy.nfla", [](const FileResult&) {});
        for (auto _ : state) {
            writer.Write(snapshot);
            writer.Finish();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecoveryCopyWrite)
    ->ArgName("segments")
    ->Arg(10000)
    ->Arg(MaxSegmentIndex)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace nubiro
