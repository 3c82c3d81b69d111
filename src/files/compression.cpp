#include "files/compression.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "files/atomic_file.h"
#include "files/file_bytes.h"
#include "files/work_text.h"

namespace nubiro {

namespace {

constexpr int GzipWindowBits = 15 + 16;  // the largest window, with the gzip wrapper only
constexpr std::size_t OutputChunk = 1 << 18;
constexpr uInt MaxInputChunk = 1u << 30;  // what one call hands to zlib, within its uInt counts

// Failures of the conversions in memory concern no file; Compression and DeCompression name it.
FileResult Failure(FileProblem problem) { return FileResult::Failure(problem, {}); }

// A failure of a step in memory, naming the file it was about.
FileResult Naming(const std::filesystem::path& file, FileResult result) {
    if (!result.ok && result.file.empty()) result.file = file;
    return result;
}

constexpr int GzipUnix = 3;  // the header's OS field, as zlib writes it without a header given

// Header flags and sizes of RFC 1952.
constexpr std::uint8_t DeflateMethod = 8;
constexpr std::uint8_t FlagExtra = 0x04;
constexpr std::uint8_t FlagName = 0x08;
constexpr std::uint8_t FlagComment = 0x10;
constexpr std::size_t FixedHeaderBytes = 10;
constexpr std::uint8_t GzipMagic[2] = {0x1F, 0x8B};

bool IsGzip(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<std::uint8_t>(bytes[0]) == GzipMagic[0] &&
           static_cast<std::uint8_t>(bytes[1]) == GzipMagic[1];
}

}  // namespace

GzipWriter::GzipWriter(int level, std::string_view comment, ByteSink out)
    : level_(level), out_(std::move(out)), compressor_(libdeflate_alloc_compressor(level)) {
    if (comment.find('\0') != std::string_view::npos || !compressor_) return;
    header_.assign(reinterpret_cast<const char*>(GzipMagic), sizeof GzipMagic);
    header_ += static_cast<char>(DeflateMethod);
    header_ += static_cast<char>(comment.empty() ? 0 : FlagComment);
    header_.append(4, '\0');  // no time: the same drawing always gives the same bytes
    header_ += '\0';          // no extra flags
    header_ += static_cast<char>(GzipUnix);
    if (!comment.empty()) {
        header_ += comment;
        header_ += '\0';
    }
    piece_.reserve(GzipMemberBytes);
    ok_ = true;
}

GzipWriter::~GzipWriter() = default;

bool GzipWriter::Add(std::span<const std::uint8_t> data) {
    while (ok_ && !data.empty()) {
        // A full piece becomes a member only once more data comes, so that a stream's last
        // member is never empty.
        if (piece_.size() == GzipMemberBytes) {
            if (!workers_) workers_ = std::make_unique<MemberWorkers>(level_, header_, out_);
            ok_ = workers_->Add(piece_);
            piece_.reserve(GzipMemberBytes);
            continue;
        }
        const std::size_t taken = std::min(data.size(), GzipMemberBytes - piece_.size());
        piece_.insert(piece_.end(), data.begin(),
                      data.begin() + static_cast<std::ptrdiff_t>(taken));
        data = data.subspan(taken);
    }
    return ok_;
}

FileResult GzipWriter::Finish() {
    if (ok_ && workers_) {
        ok_ = workers_->Add(piece_) && workers_->Drain();
    } else if (ok_) {
        const std::vector<std::uint8_t> member = GzipMember(*compressor_, header_, piece_);
        ok_ = !member.empty() && out_(member);
    }
    workers_.reset();
    return ok_ ? FileResult{true, {}} : Failure(FileProblem::Failed);
}

FileResult GzipComment(std::string_view compressed, std::size_t limit, std::string& comment) {
    comment.clear();
    if (!IsGzip(compressed) || compressed.size() < FixedHeaderBytes) {
        return Failure(FileProblem::NotGzip);
    }
    const auto flags = static_cast<std::uint8_t>(compressed[3]);
    std::string_view rest = compressed.substr(FixedHeaderBytes);
    if ((flags & FlagExtra) != 0) {
        if (rest.size() < 2) return Failure(FileProblem::Truncated);
        const std::size_t length = static_cast<std::uint8_t>(rest[0]) +
                                   256 * std::size_t{static_cast<std::uint8_t>(rest[1])};
        if (rest.size() < 2 + length) return Failure(FileProblem::Truncated);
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
    std::string_view text;
    if ((flags & FlagName) != 0 && !field(text)) return Failure(FileProblem::Truncated);
    if ((flags & FlagComment) == 0) return {true, {}};
    if (!field(text)) return Failure(FileProblem::Truncated);
    if (text.size() > limit) return Failure(FileProblem::TooLarge);
    comment.assign(text);
    return {true, {}};
}

GzipReader::GzipReader(std::size_t limit, ByteSink out)
    : limit_(limit), out_(std::move(out)), buffer_(OutputChunk) {
    started_ = inflateInit2(&stream_, GzipWindowBits) == Z_OK;
}

GzipReader::~GzipReader() {
    if (started_) inflateEnd(&stream_);
}

bool GzipReader::Fail(FileProblem problem) {
    if (failure_.ok) failure_ = Failure(problem);
    return false;
}

bool GzipReader::Add(std::span<const std::uint8_t> compressed) {
    if (!failure_.ok) return false;
    // The first member's magic bytes, wherever the pieces are cut.
    for (std::size_t i = 0; magicSeen_ < 2 && i < compressed.size(); ++i, ++magicSeen_) {
        if (compressed[i] != GzipMagic[magicSeen_]) return Fail(FileProblem::NotGzip);
    }
    if (!started_) return Fail(FileProblem::Failed);
    while (!compressed.empty()) {
        if (memberEnded_) {
            // Another gzip member follows.
            if (inflateReset(&stream_) != Z_OK) return Fail(FileProblem::Failed);
            memberEnded_ = false;
        }
        const auto size =
            static_cast<uInt>(std::min<std::size_t>(compressed.size(), MaxInputChunk));
        stream_.next_in = const_cast<Bytef*>(compressed.data());
        stream_.avail_in = size;
        compressed = compressed.subspan(size);
        if (!Inflate()) return false;
        // A member ended within this piece: what is left of it starts the next one.
        if (stream_.avail_in != 0) {
            compressed = std::span(stream_.next_in, stream_.avail_in + compressed.size());
        }
    }
    return true;
}

// Until inflate has taken all the input given, or ended a member.
bool GzipReader::Inflate() {
    for (;;) {
        // Room for one byte beyond the limit, so that reaching it can be told from passing it.
        const std::size_t room = std::min(buffer_.size(), limit_ + 1 - used_);
        stream_.next_out = buffer_.data();
        stream_.avail_out = static_cast<uInt>(room);
        const int status = inflate(&stream_, Z_NO_FLUSH);
        const std::size_t made = room - stream_.avail_out;
        used_ += made;
        if (used_ > limit_) return Fail(FileProblem::TooLarge);
        if (made > 0 && !out_(std::span(buffer_.data(), made))) return Fail(FileProblem::Failed);
        if (status == Z_STREAM_END) {
            memberEnded_ = true;
            return true;
        }
        if (status == Z_BUF_ERROR) return true;  // all the input taken: more is to come
        if (status != Z_OK) return Fail(FileProblem::Damaged);
        if (stream_.avail_in == 0 && stream_.avail_out != 0) return true;
    }
}

FileResult GzipReader::Finish() {
    if (failure_.ok && magicSeen_ < 2) Fail(FileProblem::NotGzip);
    if (failure_.ok && !memberEnded_) Fail(FileProblem::Truncated);
    return failure_;
}

FileResult GzipDecode(std::string_view compressed, std::size_t limit, std::string& text) {
    text.clear();
    GzipReader gunzip(limit, AppendingTo(text));
    gunzip.Add(AsBytes(compressed));
    FileResult finished = gunzip.Finish();
    if (!finished.ok) text.clear();
    return finished;
}

// The source's pieces go through the converter into the destination as they come: a failure of
// either file names it, a failure of the conversion the file it concerns.
template <typename Converter>
FileResult Convert(const std::filesystem::path& source, Converter& converter,
                   const std::filesystem::path& converted) {
    const FileResult read = ReadFilePieces(
        source, MaxWorkTextBytes,
        [&converter](std::span<const std::uint8_t> piece) { return converter.Add(piece); });
    if (!read.ok && converter.ok()) return read;  // the source's own failure
    return Naming(converted, converter.Finish());
}

FileResult Compression(const std::filesystem::path& source,
                       const std::filesystem::path& destination, int level) {
    return ReplaceFile(
        destination,
        [&](const ByteSink& sink) {
            GzipWriter gzip(level, {}, sink);
            return Convert(source, gzip, destination);
        },
        FlushPolicy::ToDisk);
}

FileResult DeCompression(const std::filesystem::path& source,
                         const std::filesystem::path& destination) {
    return ReplaceFile(
        destination,
        [&](const ByteSink& sink) {
            GzipReader gunzip(MaxWorkTextBytes, sink);
            return Convert(source, gunzip, source);
        },
        FlushPolicy::ToDisk);
}

}  // namespace nubiro
