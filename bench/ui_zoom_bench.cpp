// One step of the view's zoom on the largest drawing (100,000 freehand segments on the largest
// canvas), from the command until the display shows the new picture; the display draws only the
// part the viewport shows.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "document/document.h"
#include "document/session.h"
#include "support/largest_document.h"
#include "support/silent_dialogs.h"
#include "support/window_part.h"
#include "ui/fla.h"
#include "ui/form1.h"

namespace nubiro {
namespace {

// The View menu's item of a zoom level.
QAction* ZoomLevel(const Form1& form, int percent) {
    const auto level = std::find(ZoomLevels.begin(), ZoomLevels.end(), percent);
    if (level == ZoomLevels.end()) std::abort();
    const std::string name = "mZoomLevels_" + std::to_string(level - ZoomLevels.begin());
    return PartNamed<QAction>(form, name.c_str());
}

// Each round goes there from the level below it and back, each step timed alone.
void BM_Zoom(benchmark::State& state) {
    const int percent = static_cast<int>(state.range(1));
    SilentDialogs dialogs;
    Form1 form(dialogs);
    form.show();
    QApplication::processEvents();
    testing::FillLargestDocument();
    form.ApplyCanvasSize();
    form.RebuildMovie();
    form.SettleDisplay();
    // The View menu's levels.
    QAction* up = ZoomLevel(form, percent);
    QAction* down = ZoomLevel(form, percent / 2);
    down->trigger();
    form.SettleDisplay();
    nubiro::Fla* display = PartNamed<nubiro::Fla>(form, "Fla");
    for (auto _ : state) {
        up->trigger();
        form.SettleDisplay();
        QApplication::processEvents();
        state.PauseTiming();
        down->trigger();
        form.SettleDisplay();
        state.ResumeTiming();
    }
    if (display->Picture().isNull()) state.SkipWithError("no picture shown");
    state.counters["picture_pixels"] = display->Picture().width() * display->Picture().height();
}
BENCHMARK(BM_Zoom)
    ->ArgNames({"segments", "zoom"})
    ->Args({100000, 400})
    ->Args({100000, 800})
    ->Args({100000, 200})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nubiro
