/*
 * Turns a failed file operation's result into one line of English. The kind of problem picks a
 * fixed phrase, the system's own reason follows if there is one, and the file's name goes in front
 * unless the caller's message has it already. The result is only read, and no state is kept
 * between calls.
 */
#include "failure_text.h"

#include <cstring>

namespace nubiro::nfla {

namespace {

// The switch has no default, so a compiler that warns of unhandled enumerators can point out a new
// one; until it has a case it reads "failed", as None does.
const char* ProblemText(FileProblem problem) {
    switch (problem) {
        case FileProblem::CannotOpen:
            return "cannot open";
        case FileProblem::NotAnOrdinaryFile:
            return "not an ordinary file";
        case FileProblem::CannotRead:
            return "cannot read";
        case FileProblem::TooLarge:
            return "too large";
        case FileProblem::NotGzip:
            return "not an edit file (no gzip stream)";
        case FileProblem::Truncated:
            return "damaged: the compressed data ends early (truncated file)";
        case FileProblem::Damaged:
            return "damaged: invalid compressed data";
        case FileProblem::NoRecoveryNote:
            return "damaged: no recovery note";
        case FileProblem::CannotFollowLink:
            return "cannot follow the link";
        case FileProblem::CannotLookAt:
            return "cannot look at the file";
        case FileProblem::IsFolder:
            return "it is a folder";
        case FileProblem::ReadOnly:
            return "the file is read-only";
        case FileProblem::NoReader:
            return "nothing reads from the pipe";
        case FileProblem::CannotCreate:
            return "cannot create a file";
        case FileProblem::CannotWrite:
            return "cannot write";
        case FileProblem::CannotFlush:
            return "cannot flush";
        case FileProblem::CannotReplace:
            return "cannot replace";
        case FileProblem::CannotFlushFolder:
            // Says "replaced" first because the new file is already in place when this step fails.
            return "replaced, but cannot flush the folder";
        case FileProblem::Failed:
            return "cannot compress";
        case FileProblem::CannotMakePicture:
            return "the picture could not be made";
        case FileProblem::NotAMovie:
            return "not a movie";
        case FileProblem::TooComplexToDraw:
            return "too complex to draw";
        case FileProblem::NoDataFolder:
            return "no data folder (neither XDG_DATA_HOME nor HOME is set)";
        case FileProblem::CannotLock:
            return "cannot lock";
        case FileProblem::None:
            break;
    }
    return "failed";
}

}  // namespace

std::string FailureText(const FileResult& result, const std::string& about) {
    std::string text = ProblemText(result.problem);
    // Zero means the system gave no reason, so the phrase stands alone. strerror's buffer may be
    // reused by a later call, so its text is copied at once.
    if (result.systemError != 0) text += std::string(": ") + std::strerror(result.systemError);
    // With about left empty, a file in the result is always named: a.nfla that cannot be opened
    // gives "a.nfla: cannot open", but with about "a.nfla" just "cannot open".
    if (!result.file.empty() && result.file != about) text = result.file.string() + ": " + text;
    return text;
}

}  // namespace nubiro::nfla
