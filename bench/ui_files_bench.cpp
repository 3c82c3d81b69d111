// Save and Open through the window's commands, for the largest drawing the tables allow: a
// 1000 × 1000 canvas, 100,000 segments, every owner-map cell set and 1,001 line styles.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "document/document.h"
#include "document/session.h"
#include "files/app_folder.h"
#include "support/largest_document.h"
#include "support/window_part.h"
#include "ui/dialogs.h"
#include "ui/form1.h"

namespace nubiro {
namespace {

// Chooses the one file the benchmark works with and answers nothing else.
class FileDialogs : public Dialogs {
  public:
    explicit FileDialogs(QString file) : file_(std::move(file)) {}
    void Message(QWidget*, const QString& text, MessageIcon) override {
        // qFatal ends the process, so a message about a failed command cannot pass unnoticed
        // inside a measurement.
        qFatal("unexpected message: %s", qPrintable(text));
    }
    // No rather than Cancel, which could call off the very command being measured.
    Answer AskYesNoCancel(QWidget*, const QString&) override { return Answer::No; }
    Answer AskWithCaptions(QWidget*, const QString&, const AnswerCaptions&) override {
        return Answer::No;
    }
    // The same path as SaveFileName gives, so mOpen reads what mSave wrote.
    std::optional<QString> OpenFileName(QWidget*, const FileDialogSettings&) override {
        return file_;
    }
    std::optional<QString> SaveFileName(QWidget*, const FileDialogSettings&) override {
        return file_;
    }
    std::optional<PrintLayout> Print(QWidget*, QPrinter&) override { return {}; }
    void OpenLink(const QString&) override {}

  private:
    QString file_;
};

// Worked out at each call, because AppFolder gets its temporary folder only once main is running.
QString EditFile() { return QString::fromStdString((AppFolder / "largest.nfla").string()); }

void BM_SaveLargest(benchmark::State& state) {
    ZeroDocumentState();
    // Declared before the form, and so destroyed after it: the form is given a reference to the
    // dialogs.
    FileDialogs dialogs(EditFile());
    Form1 form(dialogs);
    testing::FillLargestDocument();
    PartNamed<QAction>(form, "mSave")->trigger();  // the file is set: every Save below writes it
    QAction* save = PartNamed<QAction>(form, "mSave2");
    for (auto _ : state) {
        // Set before each save, because the check after it takes a cleared flag as the sign that
        // the save succeeded.
        Modified = true;
        save->trigger();
        if (Modified) state.SkipWithError("save failed");
    }
    state.counters["edit_file_bytes"] =
        static_cast<double>(std::filesystem::file_size(EditFile().toStdString()));
}
// Exactly five rounds, instead of a number the library works out from the time one takes.
BENCHMARK(BM_SaveLargest)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenLargest(benchmark::State& state) {
    ZeroDocumentState();
    FileDialogs dialogs(EditFile());
    Form1 form(dialogs);
    form.show();
    testing::FillLargestDocument();
    // Writes the file that each round below opens.
    PartNamed<QAction>(form, "mSave")->trigger();
    QAction* clear = PartNamed<QAction>(form, "mClear");
    QAction* open = PartNamed<QAction>(form, "mOpen");
    for (auto _ : state) {
        state.PauseTiming();
        // Without clearing, the segment count left by the round before would satisfy the check
        // below even if nothing had been opened. It is done with the clock stopped, so only
        // opening is timed.
        clear->trigger();
        state.ResumeTiming();
        open->trigger();
        // Segments are numbered from 1 and SegmentCount is one past the last, so 100,000 segments
        // give 100,001.
        if (SegmentCount != MaxSegmentIndex + 1) state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_OpenLargest)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace nubiro
