/*
 * Carries bytes between the command line's files or standard streams and the one document the
 * program holds, and puts what fails into words on standard error. Input comes in through
 * ReadInput as compressed bytes, which are either decoded to text or opened into the document;
 * finished output leaves through WriteOutput. The reading, opening and writing functions print
 * their own message before they return false, so a caller only has to stop and pass on
 * ExitFailure. The document lives outside these functions: opening resets and fills it, and a
 * later writer takes the drawing from there.
 */
#include "tool_io.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "document/document.h"
#include "document/headless_window.h"
#include "document/stroke.h"
#include "failure_text.h"
#include "files/atomic_file.h"
#include "files/edit_file.h"
#include "files/file_bytes.h"
#include "files/same_file.h"
#include "files/work_text.h"
#include "input_kind.h"

namespace nubiro::nfla {

namespace {

// Only the exact text "-" counts, so a file of that name can still be reached as "./-".
bool IsStandardStream(const std::string& arg) { return arg == "-"; }

// The system's error, or 0 when all the bytes reached standard output.
int WriteStandardOutput(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0) {
            // A signal came before any byte was taken, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return errno;
        }
        // A pipe may take only part: if 4 of 10 bytes went out, the next round offers the
        // remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

int Tell(const std::string& name, const std::string& message) {
    std::fprintf(stderr, "nfla: %s: %s\n", name.c_str(), message.c_str());
    return ExitFailure;
}

std::string FileName(const std::string& arg) { return IsStandardStream(arg) ? std::string() : arg; }

// "is a movie, not an edit file" for bytes of a kind other than wanted; empty for bytes of no
// kind nfla knows.
std::string OtherKindText(std::string_view bytes, std::string_view wanted) {
    const std::string_view got = KindName(KindOf(bytes));
    if (got.empty()) return {};
    return "is " + std::string(got) + ", not " + std::string(wanted);
}

// What is no gzip stream may be another kind of input, and is told as such.
void TellUnpackFailure(const std::string& arg, std::string_view compressed,
                       const FileResult& failure, std::string_view wanted) {
    // The order gives one message and no more: TellOtherKind is asked only for NotGzip and prints
    // when it knows the kind, and Fail speaks only if it did not.
    if (failure.problem != FileProblem::NotGzip || !TellOtherKind(arg, compressed, wanted)) {
        Fail(arg, failure);
    }
}

}  // namespace

int Fail(const std::string& arg, const std::string& message) {
    return Tell(IsStandardStream(arg) ? "standard input" : arg, message);
}

int Fail(const std::string& arg, const FileResult& result) {
    return Fail(arg, FailureText(result, FileName(arg)));
}

int FailOutput(const std::string& arg, const std::string& message) {
    return Tell(IsStandardStream(arg) ? "standard output" : arg, message);
}

int FailOutput(const std::string& arg, const FileResult& result) {
    return FailOutput(arg, FailureText(result, FileName(arg)));
}

std::string Clause(std::string_view sentence) {
    std::string clause(sentence);
    // The stop goes first, so the size check below sees what is left and clause[1] exists when it
    // is read. "The movie has no frame 3; it has 2." becomes "the movie has no frame 3; it has 2".
    if (clause.ends_with('.')) clause.pop_back();
    // "The movie…" but not "SWF…": only a capital that begins a word of lower case.
    if (clause.size() > 1 && std::isupper(static_cast<unsigned char>(clause[0])) != 0 &&
        std::islower(static_cast<unsigned char>(clause[1])) != 0) {
        clause[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(clause[0])));
    }
    return clause;
}

bool TellOtherKind(const std::string& arg, std::string_view bytes, std::string_view wanted) {
    const std::string text = OtherKindText(bytes, wanted);
    if (!text.empty()) Fail(arg, text);
    return !text.empty();
}

bool ReadInput(const std::string& arg, std::string& bytes) {
    // The limit applies to the bytes as read, so for an edit file it bounds the compressed size,
    // not the inflated text.
    return ReadInputUpTo(arg, MaxWorkTextBytes, bytes);
}

bool ReadInputUpTo(const std::string& arg, std::size_t limit, std::string& bytes) {
    const FileResult read = IsStandardStream(arg) ? ReadDescriptorBytes(STDIN_FILENO, limit, bytes)
                                                  : ReadFileBytes(arg, limit, bytes);
    if (!read.ok) Fail(arg, read);
    return read.ok;
}

bool ReadEditFile(const std::string& arg, std::string& text) {
    std::string compressed;
    if (!ReadInput(arg, compressed)) return false;
    const FileResult decoded = DecodeEditFile(compressed, text);
    if (!decoded.ok) TellUnpackFailure(arg, compressed, decoded, "an edit file");
    return decoded.ok;
}

bool OpenEditFileBytes(const std::string& arg, std::string_view compressed,
                       std::string_view wanted) {
    // The reset comes before the bytes are looked at, so a refused file does not leave the
    // previous drawing in place.
    ZeroDocumentState();
    HeadlessWindow window;
    ResetDocument(window);
    // The qualifier is needed: inside this namespace the plain name finds the function being
    // defined here.
    const EditFileRead opened = nubiro::OpenEditFileBytes(compressed);
    // Unpacking is checked first, so when both parts failed the message is about the damaged or
    // foreign file, not about its text.
    if (!opened.unpacked.ok) {
        TellUnpackFailure(arg, compressed, opened.unpacked, wanted);
    } else if (!opened.read.ok) {
        Fail(arg, DescribeProblem(opened.read));
    }
    return opened.ok();
}

bool OpenWorkText(const std::string& arg, std::string_view text) {
    ZeroDocumentState();
    HeadlessWindow window;
    ResetDocument(window);
    const WorkReadResult read = ReadWorkText(text);
    if (!read.ok) Fail(arg, DescribeProblem(read));
    return read.ok;
}

bool DistinctFiles(const std::string& input, const std::string& output) {
    if (IsStandardStream(input) || IsStandardStream(output)) return true;
    if (!SameFile(input, output)) return true;
    FailOutput(output, "is the input file; choose a different output");
    return false;
}

bool OpenDrawingFor(const std::string& input, const std::string& output) {
    // Checked before any reading, so a clash of names is told at once and the document stays
    // untouched.
    if (!DistinctFiles(input, output)) return false;
    std::string compressed;
    return ReadInput(input, compressed) && OpenEditFileBytes(input, compressed);
}

std::string DrawingTitle(const std::string& input) {
    // "drawings/cat.nfla" gives "cat.nfla": the folders go, the extension stays.
    return IsStandardStream(input) ? "" : std::filesystem::path(input).filename().string();
}

void AddStartPenStyle() { FindOrAddStyle(StartPenWidth, StartPenColour); }

bool WriteOutput(const std::string& arg, std::string_view bytes) {
    if (IsStandardStream(arg)) {
        // The error comes back as a value because later calls may change errno. Bytes sent before
        // a failure stay sent, unlike with a file, which is replaced as a whole.
        const int error = WriteStandardOutput(bytes);
        if (error != 0) FailOutput(arg, std::strerror(error));
        return error == 0;
    }
    const FileResult written = ReplaceFile(arg, AsBytes(bytes), FlushPolicy::ToDisk);
    if (!written.ok) FailOutput(arg, written);
    return written.ok;
}

}  // namespace nubiro::nfla
