// The recovery copy: a drawing taken aside and brought back exactly as it was shown, the copy
// readable as an ordinary edit file, damaged copies refused, and the writer thread's requests.
#include "files/recovery_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

// The window takes only a copy of the tables; the writer's thread makes the same copy from it,
// whatever the tables hold by then.
TEST(RecoveryCopyTest, ACopyOfTheTablesGivesTheSameBytesAsTheirText) {
    DrawThreeLinesOneErased();
    RecoverySnapshot text;
    TakeRecoverySnapshot(42, text);
    RecoverySnapshot drawing;
    TakeRecoveryDrawing(42, drawing);
    EXPECT_TRUE(drawing.workText.empty());
    EXPECT_EQ(drawing.note.erased, text.note.erased);
    StartFreshProgram();  // the tables change before the writer gets to the copy
    std::string fromText;
    std::string fromDrawing;
    ASSERT_TRUE(EncodeRecoveryCopy(text, fromText).ok);
    ASSERT_TRUE(EncodeRecoveryCopy(drawing, fromDrawing).ok);
    EXPECT_EQ(fromDrawing, fromText);
}

TEST(RecoveryCopyTest, BringsTheDrawingBackAsShownWithItsFileAndTime) {
    DrawThreeLinesOneErased();
    ASSERT_GT(std::count(Erased.begin(), Erased.end(), true), 0);
    FilePath = "/home/user/two\nlines é.nfla";
    RecoverySnapshot taken;
    TakeRecoverySnapshot(1700000123, taken);
    const std::vector<std::uint8_t> shown = Movie();
    std::string bytes;
    ASSERT_TRUE(EncodeRecoveryCopy(taken, bytes).ok);

    StartFreshProgram();
    RecoverySnapshot read;
    ASSERT_TRUE(DecodeRecoveryCopy(bytes, read).ok);
    EXPECT_EQ(read.note.time, 1700000123);
    EXPECT_EQ(read.note.filePath, "/home/user/two\nlines é.nfla");
    EXPECT_EQ(read.note.erased, taken.note.erased);
    ASSERT_TRUE(RestoreRecoverySnapshot(read).ok);
    EXPECT_EQ(Movie(), shown);
    RecoverySnapshot again;
    TakeRecoverySnapshot(1700000123, again);
    EXPECT_EQ(again.workText, taken.workText);
    EXPECT_EQ(again.note.erased, taken.note.erased);

    // The copy is an edit file like any other: its data is the work text.
    std::string text;
    ASSERT_TRUE(DecodeEditFile(bytes, text).ok);
    EXPECT_EQ(text, taken.workText);
}

TEST(RecoveryCopyTest, ANeverSavedDrawingHasNoFile) {
    DrawOneSegmentExample();
    RecoverySnapshot taken;
    TakeRecoverySnapshot(0, taken);
    std::string bytes;
    ASSERT_TRUE(EncodeRecoveryCopy(taken, bytes).ok);
    RecoverySnapshot read;
    ASSERT_TRUE(DecodeRecoveryCopy(bytes, read).ok);
    EXPECT_EQ(read.note.filePath, "");
    EXPECT_TRUE(read.note.erased.empty());
}

TEST(RecoveryCopyTest, DamagedCopiesAreRefused) {
    DrawOneSegmentExample();
    RecoverySnapshot taken;
    TakeRecoverySnapshot(5, taken);
    std::string good;
    ASSERT_TRUE(EncodeRecoveryCopy(taken, good).ok);
    std::string plainEditFile;
    ASSERT_TRUE(GzipEncode(taken.workText, EditFileLevel, plainEditFile).ok);
    auto withNote = [&](const std::string& note) {
        std::string bytes;
        EXPECT_TRUE(GzipEncode(taken.workText, EditFileLevel, bytes, note).ok);
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not gzip", taken.workText},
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

TEST(RecoveryWriterTest, WritesReplacesAndRemovesTheCopy) {
    TempFolder folder;
    const auto copy = folder.path() / "session.nfla";
    DrawOneSegmentExample();
    RecoverySnapshot first;
    TakeRecoverySnapshot(1, first);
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
        EXPECT_EQ(read.workText, first.workText);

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
