// What file work reports: success, or the kind of problem, the file it concerns and the system's
// error. It holds no words: the window words it in the user's language (ui), the command-line
// tool in its own.
#pragma once

#include <filesystem>

namespace nubiro {

enum class FileProblem {
    None,
    // Reading
    CannotOpen,         // the system's error says why
    NotAnOrdinaryFile,  // a folder, a device or a pipe where a file is read or replaced
    CannotRead,
    TooLarge,  // larger than anything the reader accepts, also once decompressed
    NotGzip,
    Truncated,       // the compressed data ends early
    Damaged,         // the compressed data or its checks are wrong
    NoRecoveryNote,  // a gzip stream without the recovery copy's note, or a garbled one
    // Replacing, each with the system's error where it reported one
    CannotFollowLink,  // a link that cannot be read, or a chain of links too long
    CannotLookAt,      // the destination cannot be looked at (stat)
    IsFolder,
    ReadOnly,
    NoReader,      // a named pipe nobody reads from
    CannotCreate,  // the temporary file beside the destination
    CannotWrite,
    CannotFlush,        // the bytes could not be flushed to disk
    CannotReplace,      // the rename over the destination
    CannotFlushFolder,  // replaced, but the folder's record of it not flushed to disk
    // Other work
    Failed,             // the compression library could not start or go on
    CannotMakePicture,  // the PNG encoder failed
    NotAMovie,          // a movie file the reader refuses
    TooComplexToDraw,   // a movie beyond what the renderer draws in time
    NoDataFolder,       // neither XDG_DATA_HOME nor HOME names a folder
    CannotLock,         // a lock held by another program, or one that cannot be made
};

struct FileResult {
    bool ok = false;
    FileProblem problem = FileProblem::None;
    std::filesystem::path file = {};  // the file the problem concerns; empty when ok
    int systemError = 0;              // errno, where the system reported the failure

    static FileResult Success() { return {true}; }
    static FileResult Failure(FileProblem problem, std::filesystem::path file, int systemError = 0) {
        return {false, problem, std::move(file), systemError};
    }
};

}  // namespace nubiro
