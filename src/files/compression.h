// The edit file's compression: an edit file is a gzip stream (RFC 1952) of the work text, so
// standard tools read it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_sink.h"
#include "files/file_result.h"
#include "files/gzip_members.h"

namespace nubiro {

// The level the program saves with: libdeflate's lowest with lazy matching, which makes the
// largest work text 40 % smaller than zlib's level 2 did, within 1 % of libdeflate's level 6 at
// 60 % of its work (BM_EditFile benchmarks and the figures in the compression test).
constexpr int EditFileLevel = 5;

// A gzip stream made as its data comes, handed to out as it is compressed: one member for every
// GzipMemberBytes of data, compressed on every core when there are several. However the data is
// cut into pieces, the bytes are the same: they hang on the data, the level and the comment alone.
class GzipWriter {
  public:
    // level is libdeflate's: 0 (store) to 12. A comment, when given, goes into the first
    // member's header (it may hold any byte but zero); readers of the data pass over it.
    GzipWriter(int level, std::string_view comment, ByteSink out);
    GzipWriter(const GzipWriter&) = delete;
    GzipWriter& operator=(const GzipWriter&) = delete;
    ~GzipWriter();

    // False once anything has failed: the start, deflate or out; nothing more is done then.
    bool Add(std::span<const std::uint8_t> data);
    bool ok() const { return ok_; }
    // The stream's end; the failure met on the way, if any.
    FileResult Finish();

  private:
    int level_;
    std::string header_;  // the first member's
    ByteSink out_;
    Compressor compressor_;  // a stream of one member is compressed here, on the caller's thread
    std::vector<std::uint8_t> piece_;
    std::unique_ptr<MemberWorkers> workers_;  // from the second member on
    bool ok_ = false;
};

// comment = the comment in the header of the gzip stream's first member, empty when it has none.
// Refuses what is not gzip, a header cut short, or a comment longer than limit bytes.
FileResult GzipComment(std::string_view compressed, std::size_t limit, std::string& comment);

// text = the data of the gzip stream in compressed (members one after another are joined).
// Refuses what is not gzip, fails its CRC or length check, is cut short, or would come to more
// than limit bytes; text is empty then.
FileResult GzipDecode(std::string_view compressed, std::size_t limit, std::string& text);

// Compresses the file at source into destination, which is replaced only when the whole result
// is written and flushed to disk. Neither is ever held whole in memory.
FileResult Compression(const std::filesystem::path& source,
                       const std::filesystem::path& destination, int level);

// Decompresses the edit file at source into destination, replaced the same way, and only when
// the edit file is sound and holds no more than MaxWorkTextBytes. The edit file is held whole,
// the text never.
FileResult DeCompression(const std::filesystem::path& source,
                         const std::filesystem::path& destination);

}  // namespace nubiro
