// What a file operation reports: success, or what went wrong in words for the user.
#pragma once

#include <string>

namespace nubiro {

// What went wrong, for messages in other words than error's.
enum class FileProblem {
    None,
    CannotOpen,
    NotAnOrdinaryFile,
    CannotRead,
    TooLarge,     // larger than anything the reader accepts, also once decompressed
    CannotWrite,  // creating, writing or replacing the destination
    NotGzip,
    Truncated,  // the compressed data ends early
    Damaged,    // the compressed data or its checks are wrong
    Failed,     // the compression library could not start or go on
};

struct FileResult {
    bool ok = false;
    std::string error;  // what went wrong, for the user; empty when ok
    FileProblem problem = FileProblem::None;
    int systemError = 0;  // errno, where the system reported the failure
};

}  // namespace nubiro
