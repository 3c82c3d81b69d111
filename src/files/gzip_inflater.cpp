#include "files/gzip_inflater.h"

#include <libdeflate.h>

#include <algorithm>
#include <limits>

#include "files/file_bytes.h"
#include "files/gzip_format.h"
#include "files/gzip_members.h"

namespace nubiro {

namespace {

constexpr int GzipWindowBits = 15 + 16;  // the largest window, with the gzip wrapper only
constexpr std::size_t ZlibPieceBytes = std::size_t{1} << 18;
constexpr std::size_t MaxZlibInput = std::numeric_limits<uInt>::max();  // one call's count

// Deflate makes at most 258 bytes of two bits (a length code and a distance code of one bit
// each), so no member gives more than 1032 times its size.
constexpr std::size_t MostDeflateGrowth = 1032;

std::uint32_t LittleEndian32(const std::uint8_t* at) {
    return at[0] | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
           std::uint32_t{at[3]} << 24;
}

std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool StartsGzip(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == GzipMagic[0] && bytes[1] == GzipMagic[1];
}

// The fast buffer holds a member of the program's own, or the last member's data as its
// trailer gives it (a stream of one member from another writer), never more than limit nor
// what the stream could inflate to.
std::size_t MemberRoom(std::span<const std::uint8_t> in, std::size_t limit) {
    std::size_t lastMember = 0;
    if (in.size() >= FixedHeaderBytes + TrailerBytes) {
        lastMember = LittleEndian32(in.data() + in.size() - 4);
    }
    return std::min({limit, MostDeflateGrowth * in.size(), std::max(GzipMemberBytes, lastMember)});
}

}  // namespace

GzipHeader ReadGzipHeader(std::string_view bytes) {
    GzipHeader header;
    const auto refused = [&header](FileProblem problem) {
        header.read = FileResult::Failure(problem, {});
        return header;
    };
    if (!StartsGzip(AsBytes(bytes)) || bytes.size() < FixedHeaderBytes) {
        return refused(FileProblem::NotGzip);
    }
    const auto flags = static_cast<std::uint8_t>(bytes[3]);
    header.plain = static_cast<std::uint8_t>(bytes[2]) == DeflateMethod &&
                   (flags & (ReservedFlags | FlagHeaderCrc)) == 0;
    std::string_view rest = bytes.substr(FixedHeaderBytes);
    if ((flags & FlagExtra) != 0) {
        if (rest.size() < 2) return refused(FileProblem::Truncated);
        const std::size_t length = static_cast<std::uint8_t>(rest[0]) +
                                   256 * std::size_t{static_cast<std::uint8_t>(rest[1])};
        if (rest.size() < 2 + length) return refused(FileProblem::Truncated);
        rest.remove_prefix(2 + length);
    }
    // The name and the comment end with a zero byte.
    auto field = [&rest](std::string_view& text) {
        const std::size_t end = rest.find('\0');
        if (end == std::string_view::npos) return false;
        text = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        return true;
    };
    std::string_view name;
    if ((flags & FlagName) != 0 && !field(name)) return refused(FileProblem::Truncated);
    if ((flags & FlagComment) != 0 && !field(header.comment)) {
        return refused(FileProblem::Truncated);
    }
    header.bytes = bytes.size() - rest.size();
    return header;
}

void FreeDecompressor::operator()(libdeflate_decompressor* decompressor) const {
    libdeflate_free_decompressor(decompressor);
}

GzipInflater::GzipInflater(std::string_view compressed, std::size_t limit)
    : in_(AsBytes(compressed)),
      limit_(limit),
      memberRoom_(MemberRoom(in_, limit)),
      decompressor_(libdeflate_alloc_decompressor()) {}

GzipInflater::~GzipInflater() {
    if (zlibStarted_) inflateEnd(&zlib_);
}

bool GzipInflater::Fail(FileProblem problem) {
    result_ = FileResult::Failure(problem, {});
    return false;
}

bool GzipInflater::Next(std::span<const std::uint8_t>& piece) {
    while (result_.ok && !ended_) {
        if (inZlibMember_) {
            if (ZlibPiece(piece)) return true;
            continue;
        }
        if (at_ == 0 && !StartsGzip(in_)) return Fail(FileProblem::NotGzip);
        if (at_ == in_.size()) {
            ended_ = true;
            break;
        }
        if (FastMember(piece)) {
            if (!piece.empty()) return true;
            continue;
        }
        // zlib takes the member from its header on.
        if (!zlibData_) zlibData_ = std::make_unique_for_overwrite<std::uint8_t[]>(ZlibPieceBytes);
        const int status =
            zlibStarted_ ? inflateReset(&zlib_) : inflateInit2(&zlib_, GzipWindowBits);
        if (status != Z_OK) return Fail(FileProblem::Failed);
        zlibStarted_ = true;
        inZlibMember_ = true;
    }
    return false;
}

// The member at at_ in one call, when its header is a plain one, its data fits the buffer and
// its CRC-32 and size match; false, with nothing taken, otherwise.
bool GzipInflater::FastMember(std::span<const std::uint8_t>& piece) {
    const std::span<const std::uint8_t> member = in_.subspan(at_);
    const GzipHeader header = ReadGzipHeader(AsText(member));
    if (!decompressor_ || !header.read.ok || !header.plain) return false;
    if (!memberData_) memberData_ = std::make_unique_for_overwrite<std::uint8_t[]>(memberRoom_);
    const std::span<const std::uint8_t> deflated = member.subspan(header.bytes);
    std::size_t taken = 0;
    std::size_t made = 0;
    if (libdeflate_deflate_decompress_ex(decompressor_.get(), deflated.data(), deflated.size(),
                                         memberData_.get(), std::min(memberRoom_, limit_ - used_),
                                         &taken, &made) != LIBDEFLATE_SUCCESS ||
        deflated.size() - taken < TrailerBytes) {
        return false;
    }
    const std::uint8_t* trailer = deflated.data() + taken;
    if (LittleEndian32(trailer) != libdeflate_crc32(0, memberData_.get(), made) ||
        LittleEndian32(trailer + 4) != static_cast<std::uint32_t>(made)) {
        return false;
    }
    at_ += header.bytes + taken + TrailerBytes;
    used_ += made;
    piece = std::span<const std::uint8_t>(memberData_.get(), made);
    return true;
}

// The next piece zlib makes of the member under way; false when it made none, or failed.
bool GzipInflater::ZlibPiece(std::span<const std::uint8_t>& piece) {
    // Room for one byte beyond the limit, so that reaching it can be told from passing it.
    const std::size_t room = std::min(ZlibPieceBytes, limit_ + 1 - used_);
    const std::size_t given = std::min(in_.size() - at_, MaxZlibInput);
    zlib_.next_in = const_cast<Bytef*>(in_.data() + at_);
    zlib_.avail_in = static_cast<uInt>(given);
    zlib_.next_out = zlibData_.get();
    zlib_.avail_out = static_cast<uInt>(room);
    const int status = inflate(&zlib_, Z_NO_FLUSH);
    at_ += given - zlib_.avail_in;
    const std::size_t made = room - zlib_.avail_out;
    used_ += made;
    if (used_ > limit_) return Fail(FileProblem::TooLarge);
    if (status == Z_STREAM_END) {
        inZlibMember_ = false;
    } else if (status == Z_BUF_ERROR) {
        return Fail(FileProblem::Truncated);  // all the input was given: the member ends early
    } else if (status != Z_OK) {
        return Fail(FileProblem::Damaged);
    }
    piece = std::span<const std::uint8_t>(zlibData_.get(), made);
    return made > 0;
}

}  // namespace nubiro
