// The edit file's compression: an edit file is a gzip stream (RFC 1952) of the work text, so
// standard tools read it too.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/file_result.h"

namespace nubiro {

// The level the program saves with.
constexpr int EditFileLevel = 2;

// compressed = text as one gzip member. level is zlib's: 0 (store) to 9, or -1 for its default.
// A comment, when given, goes into the member's header (it may hold any byte but zero); readers
// of the data pass over it.
FileResult GzipEncode(std::string_view text, int level, std::string& compressed,
                      std::string_view comment = {});

// comment = the comment in the header of the gzip stream's first member, empty when it has none.
// Refuses what is not gzip, a header cut short, or a comment longer than limit bytes.
FileResult GzipComment(std::string_view compressed, std::size_t limit, std::string& comment);

// text = the data of the gzip stream in compressed (members one after another are joined).
// Refuses what is not gzip, fails its CRC or length check, is cut short, or would come to more
// than limit bytes; text is empty then.
FileResult GzipDecode(std::string_view compressed, std::size_t limit, std::string& text);

// Compresses the file at source into destination, which is replaced only when the whole result
// is written and flushed to disk.
FileResult Compression(const std::filesystem::path& source,
                       const std::filesystem::path& destination, int level);

// Decompresses the edit file at source into destination, replaced the same way, and only when
// the edit file is sound and holds no more than MaxWorkTextBytes.
FileResult DeCompression(const std::filesystem::path& source,
                         const std::filesystem::path& destination);

}  // namespace nubiro
