// The cost of a stroke in the window: the window thread's share of the finish for drawings of
// several sizes, a backlog of strokes on a drawing the display takes long over, and the
// overlay's feedback for one pointer move.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QRadioButton>
#include <QTabletEvent>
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
#include "support/window_part.h"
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

// The left button's press, a move with it held or its release, on the canvas frame.
void SendMouse(QWidget* canvas, QEvent::Type type, QPointF at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, at, canvas->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

struct Window {
    Window() : form(dialogs) {
        form.show();
        QApplication::processEvents();
    }
    SilentDialogs dialogs;
    Form1 form;
};

// Strokes released onto a drawing of the given kind, each a straight line: one segment more per
// stroke. Timed from the release to the picture on the screen; the display's own thread's
// building, writing and drawing of the movie only when wholeWay.
void ReleaseStrokes(benchmark::State& state, bool wholeWay) {
    ZeroDocumentState();
    Window window;
    Form1& form = window.form;
    PartNamed<QRadioButton>(form, "Option1_1")->setChecked(true);
    const auto drawing = static_cast<std::int32_t>(state.range(0));
    FillDrawing(drawing, static_cast<Drawing>(state.range(1)));
    nubiro::Fla* display = PartNamed<nubiro::Fla>(form, "Fla");
    QWidget* canvas = PartNamed<Picture>(form, "PicB");
    for (auto _ : state) {
        state.PauseTiming();
        SegmentCount = drawing + 1;
        SendMouse(canvas, QEvent::MouseButtonPress, {10, 10});
        state.ResumeTiming();
        SendMouse(canvas, QEvent::MouseButtonRelease, {300, 200});
        QApplication::processEvents();
        if (!wholeWay) state.PauseTiming();
        display->FinishWrites();
        if (!wholeWay) state.ResumeTiming();
        form.SettleDisplay();
        display->repaint();
    }
    state.counters["movie_bytes"] =
        static_cast<double>(std::filesystem::file_size(MovieFilePath()));
}

// The window thread's share of a stroke's release: the stroke into the document, its movie
// handed to the display, and the display's picture taken onto the screen and painted.
void BM_FinishStroke(benchmark::State& state) { ReleaseStrokes(state, false); }
BENCHMARK(BM_FinishStroke)
    ->ArgNames({"segments", "long_lines"})
    ->ArgsProduct({{1000, 10000, 100000}, {Freehand, LongLines}})
    ->Unit(benchmark::kMillisecond);

// What the user waits for: from a stroke's release to its picture on the screen, the display's
// thread's work included, in real time. Handing that work to another thread must cost no more
// than drawing it on the window's thread did.
void BM_StrokeToScreen(benchmark::State& state) { ReleaseStrokes(state, true); }
BENCHMARK(BM_StrokeToScreen)
    ->ArgNames({"segments", "long_lines"})
    ->ArgsProduct({{1000, 10000, 100000}, {Freehand, LongLines}})
    ->UseRealTime()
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
    PartNamed<QRadioButton>(form, "Option1_1")->setChecked(true);
    const auto drawing = static_cast<std::int32_t>(state.range(0));
    const auto strokes = static_cast<int>(state.range(1));
    FillDrawing(drawing, LongLines);
    StyleTop = 1;
    StyleWidth[1] = 255;
    for (std::int32_t k = 1; k <= drawing; ++k) Segments[k].Style = 2;
    form.RebuildMovie();
    form.SettleDisplay();
    QWidget* canvas = PartNamed<Picture>(form, "PicB");
    const auto send = [canvas](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, at, canvas->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    double longestGap = 0;
    double longestBusy = 0;
    nubiro::Fla* display = PartNamed<nubiro::Fla>(form, "Fla");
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
        display->repaint();
    }
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["longest_busy_ms"] = longestBusy;
}
BENCHMARK(BM_StrokeBacklog)
    ->ArgNames({"segments", "strokes"})
    ->Args({90000, 20})
    ->Unit(benchmark::kMillisecond);

// One freehand move drawn on the overlay, which then paints: every move is recorded, the pen
// three pixels wide. A stroke is begun anew every 1,000 moves, untimed.
void BM_OverlayLinePiece(benchmark::State& state) {
    ZeroDocumentState();
    Window window;
    Form1& form = window.form;
    PartNamed<QComboBox>(form, "Combo3")->setCurrentIndex(0);
    PartNamed<QComboBox>(form, "Combo1")->setCurrentIndex(2);
    QWidget* canvas = PartNamed<Picture>(form, "PicB");
    const auto at = [](int step) { return QPointF(step % 397, (step / 397) % 297); };
    int step = 0;
    for (auto _ : state) {
        if (step % 1000 == 0) {
            state.PauseTiming();
            if (step > 0) SendMouse(canvas, QEvent::MouseButtonRelease, at(step));
            form.SettleDisplay();
            SegmentCount = 1;
            form.History().Restart();
            SendMouse(canvas, QEvent::MouseButtonPress, at(step));
            state.ResumeTiming();
        }
        ++step;
        SendMouse(canvas, QEvent::MouseMove, at(step));
        QApplication::processEvents();  // the overlay paints what the move drew
    }
}
BENCHMARK(BM_OverlayLinePiece)->Unit(benchmark::kMicrosecond);

// A list of the window by the label beside it.
QComboBox* ListNamed(Form1& form, const char* label) {
    for (QComboBox* list : form.findChildren<QComboBox*>()) {
        if (list->accessibleName() == QString::fromUtf8(label)) return list;
    }
    std::abort();
}

// A hand's pull across the canvas, shaking 3 pixels up and down.
QPointF ShakyPull(int k, int points) { return {20 + 360.0 * k / points, 150.0 + (k * 5) % 7 - 3}; }

// The window thread's share of the moves of a freehand stroke with the stabiliser on: each move
// steadied, thinned at the default roughness and drawn on the overlay, which then paints.
void BM_StabilisedStroke(benchmark::State& state) {
    ZeroDocumentState();
    Window window;
    Form1& form = window.form;
    const auto points = static_cast<int>(state.range(0));
    ListNamed(form, "手ぶれ補正")->setCurrentIndex(static_cast<int>(state.range(1)));
    QWidget* canvas = PartNamed<Picture>(form, "PicB");
    for (auto _ : state) {
        state.PauseTiming();
        SegmentCount = 1;
        form.History().Restart();
        SendMouse(canvas, QEvent::MouseButtonPress, ShakyPull(0, points));
        state.ResumeTiming();
        for (int k = 1; k <= points; ++k) {
            SendMouse(canvas, QEvent::MouseMove, ShakyPull(k, points));
        }
        QApplication::processEvents();
        state.PauseTiming();
        SendMouse(canvas, QEvent::MouseButtonRelease, ShakyPull(points, points));
        form.SettleDisplay();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StabilisedStroke)
    ->ArgNames({"points", "level"})
    ->Args({1000, 0})
    ->Args({1000, 9})
    ->Unit(benchmark::kMillisecond);

void SendTablet(QWidget* canvas, const QPointingDevice& pen, QEvent::Type type, QPointF at,
                double pressure) {
    const Qt::MouseButtons held =
        type == QEvent::TabletRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QTabletEvent event(type, &pen, at, canvas->mapToGlobal(at), pressure, 0, 0, 0, 0, 0,
                       Qt::NoModifier, Qt::LeftButton, held);
    QApplication::sendEvent(canvas, &event);
}

// The window thread's share of the release of a tablet stroke whose pressure changes all along
// it, at the widest pen and roughness 0, on a drawing of 98,000 freehand segments that leaves the
// stroke room; the moves are untimed. As BM_FinishStroke, the display's thread is left out.
void BM_PressureStroke(benchmark::State& state) {
    ZeroDocumentState();
    Window window;
    Form1& form = window.form;
    const auto points = static_cast<int>(state.range(0));
    constexpr std::int32_t Drawing = 98000;
    FillDrawing(Drawing, Freehand);
    form.RebuildMovie();
    form.SettleDisplay();
    PartNamed<QComboBox>(form, "Combo1")->setCurrentIndex(11);
    PartNamed<QComboBox>(form, "Combo3")->setCurrentIndex(0);
    const QPointingDevice pen(
        QStringLiteral("pen"), 1, QInputDevice::DeviceType::Stylus,
        QPointingDevice::PointerType::Pen,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    QWidget* canvas = PartNamed<Picture>(form, "PicB");
    const auto pressure = [](int k) { return 0.1 + 0.9 * (k % 50) / 49.0; };
    nubiro::Fla* display = PartNamed<nubiro::Fla>(form, "Fla");
    for (auto _ : state) {
        state.PauseTiming();
        SegmentCount = Drawing + 1;
        StyleTop = 0;
        form.History().Restart();
        SendTablet(canvas, pen, QEvent::TabletPress, ShakyPull(0, points), pressure(0));
        for (int k = 1; k <= points; ++k) {
            SendTablet(canvas, pen, QEvent::TabletMove, ShakyPull(k, points), pressure(k));
        }
        QApplication::processEvents();
        state.ResumeTiming();
        SendTablet(canvas, pen, QEvent::TabletRelease, ShakyPull(points, points), 1);
        QApplication::processEvents();
        state.PauseTiming();
        display->FinishWrites();
        state.ResumeTiming();
        form.SettleDisplay();
        display->repaint();
    }
}
BENCHMARK(BM_PressureStroke)->ArgNames({"points"})->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nubiro
