// The work text as AppFolder's file "work", and the save and open paths through the edit file.
#include "files/work_file.h"

#include <gtest/gtest.h>

#include <string>

#include "files/app_folder.h"
#include "files/compression.h"
#include "files/edit_file.h"
#include "files/file_bytes.h"
#include "support/bytes.h"
#include "support/fresh_program.h"
#include "support/temp_folder.h"
#include "work_samples.h"

namespace nubiro {
namespace {

using testing::DocumentCopy;
using testing::DrawOneSegmentExample;
using testing::OneSegmentValues;
using testing::StartFreshProgram;
using testing::TempFolder;
using testing::WorkTextOf;

TEST(WorkFile, WritesTheWorkTextIntoAppFolder) {
    const TempFolder folder;
    DrawOneSegmentExample();
    ASSERT_TRUE(WriteWorkFile().ok);
    std::string bytes;
    // The bytes are read raw, so the CR LF line endings and the blanks around each number are
    // compared too.
    ASSERT_TRUE(ReadFileBytes(folder.path() / "work", 1 << 20, bytes).ok);
    EXPECT_EQ(bytes, WorkTextOf(OneSegmentValues()));
}

TEST(WorkFile, SaveThenOpenGivesTheDocumentBack) {
    const TempFolder folder;
    const auto edit = folder.path() / "drawing.nfla";
    DrawOneSegmentExample();
    ASSERT_TRUE(SaveEditFile(edit).ok);
    const auto saved = DocumentCopy::Take();

    StartFreshProgram();
    // Drawing the example left style 1 chosen, and Unchanged compares CurrentStyle as well;
    // without this line the restarted program's value would be compared instead.
    CurrentStyle = 1;  // the pen's style number, which the file does not hold
    // With the work file from saving gone, opening has only the edit file to draw on.
    std::filesystem::remove(WorkFilePath());
    ASSERT_TRUE(OpenEditFile(edit).ok());
    EXPECT_TRUE(saved->Unchanged());
}

TEST(WorkFile, UnreadableOrDamagedWorkChangesNothing) {
    const TempFolder folder;
    DrawOneSegmentExample();
    const auto before = DocumentCopy::Take();

    const WorkReadResult missing = ReadWorkFile();
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.problem, WorkProblem::Unreadable);
    EXPECT_EQ(missing.line, 0);
    EXPECT_NE(DescribeProblem(missing).find("work: cannot open"), std::string::npos);

    // Lines count from 1: the width and height are there, and the missing third is where the text
    // ends early.
    testing::WriteBytes(WorkFilePath(), " 400 \r\n 300 \r\n");
    const WorkReadResult cut = ReadWorkFile();
    EXPECT_EQ(cut.problem, WorkProblem::EndsEarly);
    EXPECT_EQ(cut.line, 3);
    // One comparison at the end covers both refused reads, since the copy was taken before the
    // first.
    EXPECT_TRUE(before->Unchanged());
}

TEST(WorkFile, FailedWriteIsReported) {
    const TempFolder folder;
    // This folder is never created, so the work file cannot be created in it. It is set after
    // TempFolder, whose own folder would otherwise take the file.
    AppFolder = folder.path() / "gone";
    StartFreshProgram();
    const FileResult written = WriteWorkFile();
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.problem, FileProblem::CannotCreate);
    EXPECT_EQ(written.file, AppFolder / "work");
}

}  // namespace
}  // namespace nubiro
