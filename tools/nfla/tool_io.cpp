/*
 * Moves bytes between the command line's files or standard streams and the subcommands, and loads
 * the one document they share. A command usually checks its arguments, checks that input and
 * output differ, reads, calls OpenWorkText, and writes last. The helpers that give a bool print
 * their own message on failure, so callers only choose the exit status.
 */
#include "tool_io.h"

#include <unistd.h>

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

namespace nubiro::nfla {

namespace {

bool IsStandardStream(const std::string& arg) { return arg == "-"; }

// write may take fewer bytes than asked: if 4 of 10 go out, the loop goes on with the other 6.
// EINTR means that nothing was written yet, so the same bytes are tried again. This goes past
// stdio's buffer, so text printed earlier with printf could come out after these bytes.
bool WriteStandardOutput(std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot write: ") + std::strerror(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

// Help is looked for before the count, so that a command taking a single argument does not treat
// "--help" as a file name.
std::optional<int> CheckUsage(const Arguments& args, std::size_t count, std::string_view usage) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::printf("usage: %.*s\n", static_cast<int>(usage.size()), usage.data());
        return ExitOk;
    }
    if (args.size() == count) return std::nullopt;
    std::fprintf(stderr, "usage: %.*s\n", static_cast<int>(usage.size()), usage.data());
    return ExitUsage;
}

std::string DisplayName(const std::string& arg) {
    return IsStandardStream(arg) ? "standard input" : arg;
}

int Fail(const std::string& arg, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", DisplayName(arg).c_str(), message.c_str());
    return ExitFailure;
}

int Fail(const std::string& arg, const FileResult& result) {
    return Fail(arg, FailureText(result, IsStandardStream(arg) ? std::string() : arg));
}

// The work text limit also bounds the compressed bytes that ReadEditFile takes in through here.
bool ReadInput(const std::string& arg, std::string& bytes) {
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
    return ReadInput(arg, compressed) && DecodeEditFileBytes(arg, compressed, text);
}

bool DecodeEditFileBytes(const std::string& arg, std::string_view compressed, std::string& text) {
    const FileResult decoded = DecodeEditFile(compressed, text);
    if (!decoded.ok) Fail(arg, decoded);
    return decoded.ok;
}

// The order matters: the state is zeroed, then reset to its start values, then the text is read
// over it. Whatever the document held before is lost, so changes such as AddStartPenStyle's must
// come after this call.
bool OpenWorkText(const std::string& arg, std::string_view text) {
    ZeroDocumentState();
    HeadlessWindow window;
    ResetDocument(window);
    const WorkReadResult read = ReadWorkText(text);
    if (!read.ok) Fail(arg, DescribeProblem(read));
    return read.ok;
}

bool DistinctFiles(const std::string& input, const std::string& output) {
    // A standard stream has no path to compare, so only two named files are checked.
    if (IsStandardStream(input) || IsStandardStream(output)) return true;
    if (!SameFile(input, output)) return true;
    Fail(output, "is the input file; choose another output");
    return false;
}

void AddStartPenStyle() { FindOrAddStyle(StartPenWidth, StartPenColour); }

bool WriteOutput(const std::string& arg, std::string_view bytes) {
    std::string error;
    if (IsStandardStream(arg)) {
        if (WriteStandardOutput(bytes, error)) return true;
        // Fail is not used here because DisplayName would call "-" standard input.
        std::fprintf(stderr, "standard output: %s\n", error.c_str());
        return false;
    }
    const FileResult written = ReplaceFile(arg, AsBytes(bytes), FlushPolicy::ToDisk);
    if (!written.ok) Fail(arg, written);
    return written.ok;
}

}  // namespace nubiro::nfla
