// Replacing a file as a whole: the bytes go to a temporary file beside the destination, which is
// renamed over it only when complete, so a failure never leaves a half-written file behind.
//
// What the destination is decides how it is written:
// - a symbolic link: the file it leads to is the one replaced; the link stays;
// - an existing regular file: replaced, keeping its permission bits (and its owner, where the
//   program may set it); a read-only one is refused;
// - a character device or a named pipe (/dev/null, a FIFO): written into directly, never replaced;
// - anything else (a folder, a block device, a socket): refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "files/file_result.h"

namespace nubiro {

enum class FlushPolicy {
    ToDisk,         // fsync before the rename: for the user's own files
    LeaveToSystem,  // no fsync: for files the program writes anew all the time
};

FileResult ReplaceFile(const std::filesystem::path& destination,
                       std::span<const std::uint8_t> bytes, FlushPolicy flush);

}  // namespace nubiro
