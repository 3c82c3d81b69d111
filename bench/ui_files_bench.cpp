// Save and Open through the window's commands, for the largest drawing the tables allow: a
// 1000 × 1000 canvas, 100,000 segments, every owner-map cell set and 1,001 line styles.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "document/document.h"
#include "document/session.h"
#include "files/app_folder.h"
#include "ui/dialogs.h"
#include "ui/form1.h"

namespace nubiro {
namespace {

// Chooses the one file the benchmark works with and answers nothing else.
class FileDialogs : public Dialogs {
  public:
    explicit FileDialogs(QString file) : file_(std::move(file)) {}
    void Message(QWidget*, const QString& text, MessageIcon) override {
        qFatal("unexpected message: %s", qPrintable(text));
    }
    Answer AskYesNoCancel(QWidget*, const QString&) override { return Answer::No; }
    std::optional<QString> OpenFileName(QWidget*, const FileDialogSettings&) override {
        return file_;
    }
    std::optional<QString> SaveFileName(QWidget*, const FileDialogSettings&) override {
        return file_;
    }
    void OpenLink(const QString&) override {}

  private:
    QString file_;
};

// Freehand-like strokes of short steps, and owner cells naming segments all over the table.
void FillLargestDrawing() {
    CanvasWidth = MaxCanvasSize;
    CanvasHeight = MaxCanvasSize;
    StyleTop = MaxStyleIndex;
    for (std::int32_t i = 0; i <= StyleTop; ++i) {
        StyleWidth[i] = static_cast<std::uint8_t>(1 + i % 12);
        StyleColor[i] = i * 16411;
    }
    std::mt19937 random(7);
    auto between = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t style = 1;
    for (std::int32_t k = 1; k <= MaxSegmentIndex; ++k) {
        if (k % 50 == 1) {
            x = between(0, MaxCanvasSize - 1);
            y = between(0, MaxCanvasSize - 1);
            style = between(1, StyleTop + 1);
        }
        const std::int32_t toX = std::clamp(x + between(-6, 6), 0, MaxCanvasSize - 1);
        const std::int32_t toY = std::clamp(y + between(-6, 6), 0, MaxCanvasSize - 1);
        Segments[k] = {20 * x, 20 * y, 20 * (toX - x), 20 * (toY - y), style};
        x = toX;
        y = toY;
    }
    SegmentCount = MaxSegmentIndex + 1;
    for (std::int32_t cx = 0; cx <= MaxOwnerCoord; ++cx) {
        for (std::int32_t cy = 0; cy <= MaxOwnerCoord; ++cy) {
            OwnerMap[cx][cy] = 1 + (cx * (MaxOwnerCoord + 1) + cy) % MaxSegmentIndex;
        }
    }
}

QString EditFile() { return QString::fromStdString((AppFolder / "largest.nfla").string()); }

void BM_SaveLargest(benchmark::State& state) {
    ZeroDocumentState();
    FileDialogs dialogs(EditFile());
    Form1 form(dialogs);
    FillLargestDrawing();
    form.SaveAsCommand();  // the file is set: every Save below writes it in place
    for (auto _ : state) {
        Modified = true;
        if (!form.SaveCommand()) state.SkipWithError("save failed");
    }
    state.counters["edit_file_bytes"] =
        static_cast<double>(std::filesystem::file_size(EditFile().toStdString()));
}
BENCHMARK(BM_SaveLargest)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenLargest(benchmark::State& state) {
    ZeroDocumentState();
    FileDialogs dialogs(EditFile());
    Form1 form(dialogs);
    form.show();
    FillLargestDrawing();
    form.SaveAsCommand();
    for (auto _ : state) {
        state.PauseTiming();
        form.mClear->trigger();
        state.ResumeTiming();
        form.OpenCommand();
        if (SegmentCount != MaxSegmentIndex + 1) state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_OpenLargest)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace nubiro
