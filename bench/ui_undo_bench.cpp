// Undo and redo of one stroke on the largest drawing, through the menu items up to the new
// movie on screen, the window thread's share of it; beside them the document's part alone (the
// exchange with the tables) and the display's part alone (reading, parsing and drawing rec.swf),
// which together with the movie's rebuild and write make up the whole.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <optional>
#include <random>

#include "document/document.h"
#include "document/history.h"
#include "document/session.h"
#include "document/stroke.h"
#include "support/silent_dialogs.h"
#include "support/window_part.h"
#include "swf/movie_writer.h"
#include "ui/fla.h"
#include "ui/form1.h"

namespace nubiro {
namespace {

constexpr int StrokeLength = 50;

// Freehand strokes of 50 short steps in the default pen, as a hand draws at the default
// roughness, `count` segments in all; the last stroke is drawn as a step of its own.
DocumentStep FillDrawing(std::int32_t count) {
    std::mt19937 random(7);
    auto between = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    struct Pixel {
        std::int32_t X, Y;
    };
    // A step of 1 to 6 pixels across, and up to 6 up or down: never zero length.
    auto walk = [&](Pixel at) {
        const std::int32_t dx = between(1, 6) * (at.X < CanvasWidth / 2 ? 1 : -1);
        return Pixel{at.X + dx, std::clamp(at.Y + between(-6, 6), 0, CanvasHeight - 1)};
    };
    ScaleX = ScaleY = 20.0;
    FindOrAddStyle(1, 0);
    Pixel at{};
    for (SegmentCount = 1; SegmentCount <= count - StrokeLength; ++SegmentCount) {
        if (SegmentCount % StrokeLength == 1) at = {between(0, 399), between(0, 299)};
        const Pixel to = walk(at);
        Segments[SegmentCount] = {20 * at.X, 20 * at.Y, 20 * (to.X - at.X), 20 * (to.Y - at.Y), 1};
        at = to;
    }
    BeginStep(StepKind::Freehand);
    at = {between(0, 399), between(0, 299)};
    StartStrokePoints(at.X, at.Y);
    for (int k = 1; k < StrokeLength; ++k) {
        at = walk(at);
        StrokePoints[PointCount] = {1.0 * at.X, 1.0 * at.Y};
        ++PointCount;
    }
    const Pixel end = walk(at);
    AppendStroke(end.X, end.Y);
    return std::move(*EndStep());
}

struct Window {
    explicit Window(std::int32_t segments) : form(dialogs) {
        form.show();
        QApplication::processEvents();
        form.History().Push(FillDrawing(segments));
        form.RebuildMovie();
        form.SettleDisplay();
    }
    SilentDialogs dialogs;
    Form1 form;
};

void MeasureStep(benchmark::State& state, bool undo) {
    ZeroDocumentState();
    Window window(static_cast<std::int32_t>(state.range(0)));
    Form1& form = window.form;
    QAction* measured =
        undo ? PartNamed<QAction>(form, "mUndo") : PartNamed<QAction>(form, "mRedo");
    QAction* back = undo ? PartNamed<QAction>(form, "mRedo") : PartNamed<QAction>(form, "mUndo");
    state.counters["drawing"] = SegmentCount - 1;
    if (!undo) PartNamed<QAction>(form, "mUndo")->trigger();
    // The window thread's share: the step, handing its movie to the display, and taking the
    // display's picture onto the screen; the display's own thread works untimed in between.
    nubiro::Fla* display = PartNamed<nubiro::Fla>(form, "Fla");
    for (auto _ : state) {
        measured->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        display->FinishWrites();
        state.ResumeTiming();
        form.SettleDisplay();
        display->repaint();
        state.PauseTiming();
        back->trigger();
        form.SettleDisplay();
        state.ResumeTiming();
    }
}

void BM_UndoStroke(benchmark::State& state) { MeasureStep(state, true); }
void BM_RedoStroke(benchmark::State& state) { MeasureStep(state, false); }
BENCHMARK(BM_UndoStroke)->ArgName("segments")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoStroke)->ArgName("segments")->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_UndoRedoTablesOnly(benchmark::State& state) {
    ZeroDocumentState();
    CanvasWidth = DefaultCanvasWidth;
    CanvasHeight = DefaultCanvasHeight;
    SegmentCount = 1;
    DocumentStep step = FillDrawing(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        UndoStep(step);
        RedoStep(step);
    }
}
BENCHMARK(BM_UndoRedoTablesOnly)->ArgName("segments")->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ShowMovie(benchmark::State& state) {
    ZeroDocumentState();
    Window window(static_cast<std::int32_t>(state.range(0)));
    const QString path = QString::fromStdString(MovieFilePath().string());
    nubiro::Fla* display = PartNamed<nubiro::Fla>(window.form, "Fla");
    for (auto _ : state) {
        display->Show(path, CopyMovieDrawing());
        display->Settle();
        display->repaint();
    }
}
BENCHMARK(BM_ShowMovie)->ArgName("segments")->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nubiro
