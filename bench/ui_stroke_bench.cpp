// The cost of a stroke in the window: the finish (rebuild, write, reload and repaint of the
// display) for drawings of several sizes, and the overlay's feedback for one pointer move.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "document/document.h"
#include "document/stroke.h"
#include "files/app_folder.h"
#include "support/silent_dialogs.h"
#include "swf/movie_writer.h"
#include "ui/fla.h"
#include "ui/form1.h"
#include "ui/picture.h"

namespace nubiro {
namespace {

enum Drawing { Freehand, LongLines };

// Segments 1..count, one pixel black. Freehand: strokes of 50 short steps, as a hand draws at
// the default roughness. Long lines: every segment a chord across the canvas, the most pixels
// a segment can cover.
void FillDrawing(std::int32_t count, Drawing drawing) {
    std::mt19937 random(7);
    auto between = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    std::int32_t x = 0;
    std::int32_t y = 0;
    for (std::int32_t k = 1; k <= count; ++k) {
        if (drawing == LongLines || k % 50 == 1) {
            x = between(0, CanvasWidth - 1);
            y = between(0, CanvasHeight - 1);
        }
        const std::int32_t toX = drawing == LongLines ? between(0, CanvasWidth - 1)
                                                      : std::clamp(x + between(-6, 6), 0, 399);
        const std::int32_t toY = drawing == LongLines ? between(0, CanvasHeight - 1)
                                                      : std::clamp(y + between(-6, 6), 0, 299);
        Segments[k] = {20 * x, 20 * y, 20 * (toX - x), 20 * (toY - y), 1};
        x = toX;
        y = toY;
    }
    SegmentCount = count + 1;
}

struct Window {
    Window() : form(dialogs) {
        form.show();
        QApplication::processEvents();
    }
    SilentDialogs dialogs;
    Form1 form;
};

void BM_FinishStroke(benchmark::State& state) {
    ZeroDocumentState();
    Window window;
    Form1& form = window.form;
    form.Option1[1]->setChecked(true);  // a straight line: one segment more per stroke
    const auto drawing = static_cast<std::int32_t>(state.range(0));
    FillDrawing(drawing, static_cast<Drawing>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        SegmentCount = drawing + 1;
        StartStrokePoints(10, 10);
        state.ResumeTiming();
        form.FinishStroke(300, 200);
        form.Fla->repaint();
    }
    state.counters["movie_bytes"] =
        static_cast<double>(std::filesystem::file_size(MovieFilePath()));
}
BENCHMARK(BM_FinishStroke)
    ->ArgNames({"segments", "long_lines"})
    ->ArgsProduct({{1000, 10000}, {Freehand, LongLines}})
    ->Unit(benchmark::kMillisecond);

void BM_OverlayLinePiece(benchmark::State& state) {
    ZeroDocumentState();
    Window window;
    Form1& form = window.form;
    form.Combo3->setCurrentIndex(0);  // every move is recorded and drawn
    form.Combo1->setCurrentIndex(2);
    StartStrokePoints(0, 0);
    form.PicM->move(0, 0);
    int step = 0;
    for (auto _ : state) {
        if (SegmentCount > 50000) {
            state.PauseTiming();
            SegmentCount = 1;
            state.ResumeTiming();
        }
        ++step;
        form.TrackStroke(step % 397, (step / 397) % 297);
        QApplication::processEvents();  // the overlay paints what the move drew
    }
}
BENCHMARK(BM_OverlayLinePiece)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nubiro
