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

WorkReadResult ReadWorkFile() {
    std::string text;
    if (const FileResult read = ReadFileBytes(WorkFilePath(), MaxWorkTextBytes, text); !read.ok) {
        const char* why = read.problem == FileProblem::CannotOpen ? "work: cannot open"
                          : read.problem == FileProblem::TooLarge ? "work: too large"
                                                                  : "work: cannot read";
        return {false, WorkProblem::Unreadable, 0, why};
    }
    return ReadWorkText(text);
}

}  // namespace nubiro
