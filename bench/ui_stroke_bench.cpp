// The cost of a stroke in the window: the window thread's share of the finish for drawings of
// several sizes, a backlog of strokes on a drawing the display takes long over, and the
// overlay's feedback for one pointer move.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <ctime>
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

// The window thread's share of a stroke's release: the stroke into the document, its movie
// handed to the display, and the display's picture taken onto the screen and painted. The
// display's own thread builds, writes and draws the movie untimed in between.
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
        form.BeginStroke(10, 10);
        state.ResumeTiming();
        form.FinishStroke(300, 200);
        QApplication::processEvents();
        state.PauseTiming();
        form.Fla->FinishWrites();
        state.ResumeTiming();
        form.SettleDisplay();
        form.Fla->repaint();
    }
    state.counters["movie_bytes"] =
        static_cast<double>(std::filesystem::file_size(MovieFilePath()));
}
BENCHMARK(BM_FinishStroke)
    ->ArgNames({"segments", "long_lines"})
    ->ArgsProduct({{1000, 10000, 100000}, {Freehand, LongLines}})
    ->Unit(benchmark::kMillisecond);

// Processor time the calling thread has used.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Strokes that come all at once onto a drawing the display takes long over: 90,000 lines of
// width 255 across a 1000 × 1000 canvas. Each stroke's press, moves and release are delivered
// together, and all strokes are queued before any is handled; timed until every one is in the
// document and the display shows the movie of them all. longest_gap_ms is the longest time the
// window thread spent away from its event loop meanwhile.
void BM_StrokeBacklog(benchmark::State& state) {
    ZeroDocumentState();
    Window window;
    Form1& form = window.form;
    CanvasWidth = CanvasHeight = 1000;
    form.ApplyCanvasSize();
    form.Option1[1]->setChecked(true);
    const auto drawing = static_cast<std::int32_t>(state.range(0));
    const auto strokes = static_cast<int>(state.range(1));
    FillDrawing(drawing, LongLines);
    StyleTop = 1;
    StyleWidth[1] = 255;
    for (std::int32_t k = 1; k <= drawing; ++k) Segments[k].Style = 2;
    form.RebuildMovie();
    form.SettleDisplay();
    QWidget* canvas = form.PicB;
    const auto send = [canvas](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, at, canvas->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    double longestGap = 0;
    double longestBusy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SegmentCount = drawing + 1;
        form.History().Restart();
        state.ResumeTiming();
        for (int k = 0; k < strokes; ++k) {
            const QPoint from(300 + k, 300 + 5 * k);
            QMetaObject::invokeMethod(
                canvas,
                [send, from] {
                    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
                    send(QEvent::MouseMove, from + QPoint(15, 5), Qt::LeftButton);
                    send(QEvent::MouseMove, from + QPoint(30, 10), Qt::LeftButton);
                    send(QEvent::MouseButtonRelease, from + QPoint(30, 10), Qt::NoButton);
                },
                Qt::QueuedConnection);
        }
        // A timer that fires whenever the loop gets to it measures how long it did not; beside
        // the time that passed, the processor time the window's thread used in it, which leaves
        // out the time other programs had the processor.
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        double lastBusy = ThreadSeconds();
        QTimer beat;
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            const double busy = ThreadSeconds();
            longestGap = std::max(longestGap, (now - last) / 1e6);
            longestBusy = std::max(longestBusy, (busy - lastBusy) * 1e3);
            last = now;
            lastBusy = busy;
        });
        beat.start(0);
        while (SegmentCount < drawing + 1 + strokes || form.DisplayPending()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        beat.stop();
        form.Fla->repaint();
    }
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["longest_busy_ms"] = longestBusy;
}
BENCHMARK(BM_StrokeBacklog)
    ->ArgNames({"segments", "strokes"})
    ->Args({90000, 20})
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
