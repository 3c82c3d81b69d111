// The recovery copy: a drawing taken aside and brought back exactly as it was shown, the copy
// readable as an ordinary edit file, damaged copies refused, and the writer thread's requests.
#include "files/recovery_copy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>

#include "document/session.h"
#include "files/compression.h"
#include "files/edit_file.h"
#include "files/recovery_writer.h"
#include "support/bytes.h"
#include "support/temp_folder.h"
#include "work_samples.h"

namespace nubiro {
namespace {

using testing::DrawOneSegmentExample;
using testing::ReadText;
using testing::StartFreshProgram;
using testing::TempFolder;

std::vector<std::uint8_t> Movie() {
    BuildMovie();
    return {MovieBuffer.begin(), MovieBuffer.begin() + MovieLength};
}

// Three straight lines in two styles after the one-segment example, the second line erased.
void DrawThreeLinesOneErased() {
    DrawOneSegmentExample();
    for (const auto& [x, y, width] : {std::array{30, 40, 3}, {50, 60, 5}, {70, 80, 3}}) {
        StartStrokePoints(x, y);
        FindOrAddStyle(width, 255);
        AppendStroke(x + 40, y + 30);
    }
    for (std::int32_t k = 1; k < SegmentCount; ++k) Erased[k] = Segments[k].X == 20 * 50;
}

// The whole work text, erased segments too, as the copy keeps it.
std::string WorkTextWithErased() {
    std::string text;
    WriteWorkText(text, SavedSegments::All);
    return text;
}

// A copy's bytes, as the writer's thread makes them.
std::string CopyBytes(const RecoverySnapshot& snapshot) {
    std::string bytes;
    EXPECT_TRUE(WriteRecoveryCopy(snapshot, AppendingTo(bytes)).ok);
    return bytes;
}

// The window takes only a copy of the tables; the writer's thread writes the text as it was
// then, whatever the tables hold by the time it gets to it.
TEST(RecoveryCopyTest, ACopyOfTheTablesKeepsTheTextAsTaken) {
    DrawThreeLinesOneErased();
    const std::string text = WorkTextWithErased();
    RecoverySnapshot drawing;
    TakeRecoveryDrawing(42, drawing);
    EXPECT_TRUE(drawing.workText.empty());
    StartFreshProgram();  // the tables change before the writer gets to the copy
    RecoverySnapshot read;
    ASSERT_TRUE(DecodeRecoveryCopy(CopyBytes(drawing), read).ok);
    EXPECT_EQ(read.workText, text);
    EXPECT_EQ(read.note.erased, drawing.note.erased);
}

TEST(RecoveryCopyTest, ASnapshotNotTakenWritesNothing) {
    RecoverySnapshot empty;
    std::string bytes;
    EXPECT_FALSE(WriteRecoveryCopy(empty, AppendingTo(bytes)).ok);
    EXPECT_TRUE(bytes.empty());
}

TEST(RecoveryCopyTest, BringsTheDrawingBackAsShownWithItsFileAndTime) {
    DrawThreeLinesOneErased();
    ASSERT_GT(std::count(Erased.begin(), Erased.end(), true), 0);
    FilePath = "/home/user/two\nlines é.nfla";
    RecoverySnapshot taken;
    TakeRecoveryDrawing(1700000123, taken);
    const std::string takenText = WorkTextWithErased();
    const std::vector<std::uint8_t> shown = Movie();
    const std::string bytes = CopyBytes(taken);

    StartFreshProgram();
    RecoverySnapshot read;
    ASSERT_TRUE(DecodeRecoveryCopy(bytes, read).ok);
    EXPECT_EQ(read.note.time, 1700000123);
    EXPECT_EQ(read.note.filePath, "/home/user/two\nlines é.nfla");
    EXPECT_EQ(read.note.erased, taken.note.erased);
    ASSERT_TRUE(RestoreRecoverySnapshot(read).ok);
    EXPECT_EQ(Movie(), shown);
    EXPECT_EQ(WorkTextWithErased(), takenText);
    RecoverySnapshot again;
    TakeRecoveryDrawing(1700000123, again);
    EXPECT_EQ(again.note.erased, taken.note.erased);

    // The copy is an edit file like any other: its data is the work text.
    std::string text;
    ASSERT_TRUE(DecodeEditFile(bytes, text).ok);
    EXPECT_EQ(text, takenText);
}

TEST(RecoveryCopyTest, ANeverSavedDrawingHasNoFile) {
    DrawOneSegmentExample();
    RecoverySnapshot taken;
    TakeRecoveryDrawing(0, taken);
    RecoverySnapshot read;
    ASSERT_TRUE(DecodeRecoveryCopy(CopyBytes(taken), read).ok);
    EXPECT_EQ(read.note.filePath, "");
    EXPECT_TRUE(read.note.erased.empty());
}

TEST(RecoveryCopyTest, DamagedCopiesAreRefused) {
    DrawOneSegmentExample();
    RecoverySnapshot taken;
    TakeRecoveryDrawing(5, taken);
    const std::string text = WorkTextWithErased();
    const std::string good = CopyBytes(taken);
    const std::string plainEditFile = testing::Gzip(text);
    auto withNote = [&](const std::string& note) { return testing::Gzip(text, note); };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not gzip", text},
        {"header cut inside the note", good.substr(0, 30)},
        {"data cut short", good.substr(0, good.size() - 6)},
        {"an edit file without a note", plainEditFile},
        {"another comment", withNote("made by hand")},
        {"no time", withNote("nubiro-flash recovery 1\nerased\nfile ")},
        {"time not a number", withNote("nubiro-flash recovery 1\ntime soon\nerased\nfile ")},
        {"erased out of order", withNote("nubiro-flash recovery 1\ntime 1\nerased 3 2\nfile ")},
        {"erased past the table",
         withNote("nubiro-flash recovery 1\ntime 1\nerased 100001\nfile ")},
        {"erased zero", withNote("nubiro-flash recovery 1\ntime 1\nerased 0\nfile ")},
        {"no file line", withNote("nubiro-flash recovery 1\ntime 1\nerased\n")},
    };
    for (const auto& c : cases) {
        RecoverySnapshot read;
        EXPECT_FALSE(DecodeRecoveryCopy(c.bytes, read).ok) << c.name;
    }
}

TEST(RecoveryCopyTest, ARefusedWorkTextLeavesTheDocumentAlone) {
    DrawThreeLinesOneErased();
    const auto before = testing::DocumentCopy::Take();
    RecoverySnapshot bad;
    bad.workText = "400\r\n300\r\n";
    bad.note.erased = {1};
    EXPECT_FALSE(RestoreRecoverySnapshot(bad).ok);
    EXPECT_TRUE(before->Unchanged());
}

// A writer's reports, each held on the writer's thread until the test lets it go: a write is
// in progress until its report returns, so each one stays in progress as long as the test likes.
class HeldReports {
  public:
    RecoveryWriter::WriteReport Report() {
        return [this](const FileResult& written) {
            std::unique_lock lock(mutex_);
            const int number = ++reached_;
            changed_.notify_all();
            changed_.wait(lock, [&] { return letGo_ >= number; });
            results_.push_back(written);
        };
    }
    // Returns once the writer is inside the report of its count-th write.
    void WaitUntilHeld(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return reached_ >= count; });
    }
    void LetOneGo() {
        const std::lock_guard lock(mutex_);
        ++letGo_;
        changed_.notify_all();
    }
    int LetGo() {
        const std::lock_guard lock(mutex_);
        return letGo_;
    }
    std::vector<FileResult> Results() {
        const std::lock_guard lock(mutex_);
        return results_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int reached_ = 0;
    int letGo_ = 0;
    std::vector<FileResult> results_;
};

// Finish returns only once the write in progress and the one waiting behind it are carried out,
// however long they are held. A Finish that returned early would return while a write is still
// held, before the test let it go: told by how many writes were let go when it returned.
TEST(RecoveryWriterTest, FinishWaitsForTheWriteInProgressAndTheOneWaiting) {
    using namespace std::chrono_literals;
    TempFolder folder;
    const auto copy = folder.path() / "session.nfla";
    DrawOneSegmentExample();
    RecoverySnapshot first;
    TakeRecoveryDrawing(1, first);
    RecoverySnapshot second = first;
    second.note.time = 2;
    HeldReports reports;
    RecoveryWriter writer(copy, reports.Report());
    writer.Write(first);
    reports.WaitUntilHeld(1);
    writer.Write(second);  // waits behind the first
    auto finished = std::async(std::launch::async, [&] {
        writer.Finish();
        return reports.LetGo();
    });
    EXPECT_EQ(finished.wait_for(200ms), std::future_status::timeout);
    reports.LetOneGo();
    reports.WaitUntilHeld(2);
    EXPECT_EQ(finished.wait_for(200ms), std::future_status::timeout);
    reports.LetOneGo();
    EXPECT_EQ(finished.get(), 2);
    ASSERT_EQ(reports.Results().size(), 2u);
    RecoverySnapshot read;
    ASSERT_TRUE(DecodeRecoveryCopy(ReadText(copy), read).ok);
    EXPECT_EQ(read.note.time, 2);
}

TEST(RecoveryWriterTest, WritesReplacesAndRemovesTheCopy) {
    TempFolder folder;
    const auto copy = folder.path() / "session.nfla";
    DrawOneSegmentExample();
    RecoverySnapshot first;
    TakeRecoveryDrawing(1, first);
    const std::string firstText = WorkTextWithErased();
    {
        std::vector<FileResult> reports;  // read only once Finish has returned
        RecoveryWriter writer(copy, [&reports](const FileResult& r) { reports.push_back(r); });
        EXPECT_EQ(writer.CopyPath(), copy);
        writer.Write(first);
        writer.Finish();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_TRUE(reports[0].ok);
        RecoverySnapshot read;
        ASSERT_TRUE(DecodeRecoveryCopy(ReadText(copy), read).ok);
        EXPECT_EQ(read.workText, firstText);

        // A removal asked for after a write wins, however quickly it follows.
        writer.Write(first);
        writer.Remove();
        writer.Finish();
        EXPECT_FALSE(std::filesystem::exists(copy));

        // Only the newest of many writes matters; the last one asked for is what stays.
        for (std::int64_t time = 10; time < 20; ++time) {
            RecoverySnapshot snapshot = first;
            snapshot.note.time = time;
            writer.Write(std::move(snapshot));
        }
        writer.Finish();
        ASSERT_TRUE(DecodeRecoveryCopy(ReadText(copy), read).ok);
        EXPECT_EQ(read.note.time, 19);

        // A copy that cannot be written is reported, naming it.
        std::filesystem::remove(copy);
        std::filesystem::create_directory(copy);
        reports.clear();
        writer.Write(first);
        writer.Finish();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].problem, FileProblem::IsFolder);
        EXPECT_EQ(reports[0].file, copy);

        writer.Remove();  // still waiting when the writer goes: carried out before it stops
    }
    EXPECT_FALSE(std::filesystem::exists(copy));
    // Only the copy itself was ever in the folder: no temporary file left.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace nubiro
