// Reading a gzip stream (RFC 1952) held whole, one member at a time. libdeflate inflates a
// member in one call when its data fits a bounded buffer, three times as fast as zlib; a member
// that does not fit, or that libdeflate or the checks refuse, is inflated again by zlib's
// streaming inflate, which reads any member and tells why one is refused. So every stream reads
// as zlib alone reads it, and the edit files the program writes (members of GzipMemberBytes)
// take the fast way.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "files/file_result.h"

struct libdeflate_decompressor;

namespace nubiro {

// A gzip member's header as far as this reader takes it.
struct GzipHeader {
    FileResult read = {true, {}};  // NotGzip, Truncated or Damaged when refused
    std::size_t bytes = 0;         // the header's length, up to its deflate data
    std::string_view comment;      // the comment field, without its zero byte
    bool plain = false;  // deflate, with no reserved flag and no header CRC: what libdeflate takes
};

// The header at the start of bytes.
GzipHeader ReadGzipHeader(std::string_view bytes);

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* decompressor) const;
};

// The data of the gzip stream in compressed, a piece at a time; refused once more than limit
// bytes would come out.
class GzipInflater {
  public:
    // compressed must outlive the inflater.
    GzipInflater(std::string_view compressed, std::size_t limit);
    GzipInflater(const GzipInflater&) = delete;
    GzipInflater& operator=(const GzipInflater&) = delete;
    ~GzipInflater();

    // The next piece of data, valid until the next call: a member's whole data, or a part of one
    // zlib inflates. False at the end of the stream or on a failure, which Result then tells.
    bool Next(std::span<const std::uint8_t>& piece);
    // Success until the stream failed: NotGzip, Truncated, Damaged, TooLarge or Failed.
    const FileResult& Result() const { return result_; }

  private:
    bool FastMember(std::span<const std::uint8_t>& piece);
    bool ZlibPiece(std::span<const std::uint8_t>& piece);
    bool Fail(FileProblem problem);

    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;    // where the member under way starts, or zlib's next input
    std::size_t used_ = 0;  // bytes of data given out
    std::size_t limit_;
    std::size_t memberRoom_;  // the fast buffer's size
    std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor_;
    std::unique_ptr<std::uint8_t[]> memberData_;  // allocated when first needed, never zeroed
    std::unique_ptr<std::uint8_t[]> zlibData_;
    z_stream zlib_{};
    bool zlibStarted_ = false;
    bool inZlibMember_ = false;
    bool ended_ = false;
    FileResult result_ = {true, {}};
};

}  // namespace nubiro
