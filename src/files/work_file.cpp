#include "files/work_file.h"

#include <string>

#include "files/app_folder.h"
#include "files/atomic_file.h"
#include "files/file_bytes.h"

namespace nubiro {

std::filesystem::path WorkFilePath() { return AppFolder / "work"; }

// Written as it is made, never held whole. No flush to disk: the file is read back at once by
// Compression, which flushes the edit file, the copy that matters.
FileResult WriteWorkFile() {
    return ReplaceFile(
        WorkFilePath(),
        [](const ByteSink& sink) {
            // A piece the sink refused is a write failure, which the replacement reports.
            WriteWorkText(sink, SavedSegments::Live, TablesWork());
            return FileResult::Success();
        },
        FlushPolicy::LeaveToSystem);
}

// Read a piece at a time as the lines are wanted, never held whole.
WorkReadResult ReadWorkFile() {
    FileReader file(WorkFilePath(), MaxWorkTextBytes);
    const WorkReadResult read = ReadWorkText(WorkLines([&file](std::string& text) {
        if (file.More(text)) return TextPiece::More;
        return file.Result().ok ? TextPiece::End : TextPiece::Failed;
    }));
    // A file that failed on the way was refused as a text ending there: the document is as it
    // was, and the failure is what is told.
    if (const FileResult& failure = file.Result(); !failure.ok) {
        const char* why = failure.problem == FileProblem::CannotOpen ? "work: cannot open"
                          : failure.problem == FileProblem::TooLarge ? "work: too large"
                                                                     : "work: cannot read";
        return {false, WorkProblem::Unreadable, 0, why};
    }
    return read;
}

}  // namespace nubiro
