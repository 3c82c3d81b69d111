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
#include <functional>
#include <span>

#include "files/byte_sink.h"
#include "files/file_result.h"

namespace nubiro {

enum class FlushPolicy {
    ToDisk,         // fsync before the rename: for the user's own files
    LeaveToSystem,  // no fsync: for files the program writes anew all the time
};

FileResult ReplaceFile(const std::filesystem::path& destination,
                       std::span<const std::uint8_t> bytes, FlushPolicy flush);

// Hands the whole of a file's bytes to the sink, in pieces as they are made. Its result is a
// failure of its own making (the source unreadable, the data damaged), or success.
using FileContent = std::function<FileResult(const ByteSink&)>;

// The same replacement, with the bytes written while content makes them. When content fails,
// the destination is left as it was and its failure is the result. A device or a pipe still
// gets the bytes only once they are all made, so that a failure on the way writes none.
FileResult ReplaceFile(const std::filesystem::path& destination, const FileContent& content,
                       FlushPolicy flush);

}  // namespace nubiro
