#include "files/compression.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

#include "files/atomic_file.h"
#include "files/file_bytes.h"
#include "files/work_text.h"

namespace nubiro {

namespace {

constexpr int GzipWindowBits = 15 + 16;  // the largest window, with the gzip wrapper only
constexpr int MemoryLevel = 8;
constexpr std::size_t OutputChunk = 1 << 18;
constexpr uInt MaxInputChunk = 1u << 30;  // what one call hands to zlib, within its uInt counts

// Failures of the conversions in memory concern no file; Compression and DeCompression name it.
FileResult Failure(FileProblem problem) { return FileResult::Failure(problem, {}); }

// A failure of a step in memory, naming the file it was about.
FileResult Naming(const std::filesystem::path& file, FileResult failure) {
    if (failure.file.empty()) failure.file = file;
    return failure;
}

// Ends a zlib stream when it goes out of scope.
template <int (*End)(z_streamp)>
class StreamGuard {
  public:
    explicit StreamGuard(z_stream& stream) : stream_(stream) {}
    StreamGuard(const StreamGuard&) = delete;
    StreamGuard& operator=(const StreamGuard&) = delete;
    ~StreamGuard() { End(&stream_); }

  private:
    z_stream& stream_;
};

// Hands zlib the next piece of input when it has used up the last one.
void FeedInput(z_stream& stream, std::string_view& rest) {
    if (stream.avail_in != 0 || rest.empty()) return;
    const auto size = static_cast<uInt>(std::min<std::size_t>(rest.size(), MaxInputChunk));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rest.data()));
    stream.avail_in = size;
    rest.remove_prefix(size);
}

constexpr int GzipUnix = 3;  // the header's OS field, as zlib writes it without a header given

// Header flags and sizes of RFC 1952.
constexpr std::uint8_t FlagExtra = 0x04;
constexpr std::uint8_t FlagName = 0x08;
constexpr std::uint8_t FlagComment = 0x10;
constexpr std::size_t FixedHeaderBytes = 10;

bool IsGzip(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<std::uint8_t>(bytes[0]) == 0x1F &&
           static_cast<std::uint8_t>(bytes[1]) == 0x8B;
}

}  // namespace

FileResult GzipEncode(std::string_view text, int level, std::string& compressed,
                      std::string_view comment) {
    compressed.clear();
    if (comment.find('\0') != std::string_view::npos) return Failure(FileProblem::Failed);
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, GzipWindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        return Failure(FileProblem::Failed);
    }
    const StreamGuard<deflateEnd> guard(stream);
    // zlib reads the header's strings as zero-terminated ones, when it writes the header.
    std::string terminated(comment);
    gz_header header{};
    header.os = GzipUnix;
    if (!comment.empty()) {
        header.comment = reinterpret_cast<Bytef*>(terminated.data());
        if (deflateSetHeader(&stream, &header) != Z_OK) return Failure(FileProblem::Failed);
    }
    compressed.reserve(deflateBound(&stream, static_cast<uLong>(text.size())) + OutputChunk);
    std::string_view rest = text;
    std::size_t used = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        FeedInput(stream, rest);
        compressed.resize(used + OutputChunk);
        stream.next_out = reinterpret_cast<Bytef*>(compressed.data() + used);
        stream.avail_out = OutputChunk;
        status = deflate(&stream, rest.empty() ? Z_FINISH : Z_NO_FLUSH);
        used += OutputChunk - stream.avail_out;
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            compressed.clear();
            return Failure(FileProblem::Failed);
        }
    }
    compressed.resize(used);
    return {true, {}};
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

FileResult GzipDecode(std::string_view compressed, std::size_t limit, std::string& text) {
    text.clear();
    if (!IsGzip(compressed)) return Failure(FileProblem::NotGzip);
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) return Failure(FileProblem::Failed);
    const StreamGuard<inflateEnd> guard(stream);
    std::string_view rest = compressed;
    std::size_t used = 0;
    for (;;) {
        FeedInput(stream, rest);
        // Room for one byte beyond the limit, so that reaching it can be told from passing it.
        const std::size_t room = std::min(OutputChunk, limit + 1 - used);
        text.resize(used + room);
        stream.next_out = reinterpret_cast<Bytef*>(text.data() + used);
        stream.avail_out = static_cast<uInt>(room);
        const int status = inflate(&stream, Z_NO_FLUSH);
        used += room - stream.avail_out;
        if (used > limit) {
            text.clear();
            return Failure(FileProblem::TooLarge);
        }
        if (status == Z_STREAM_END) {
            if (stream.avail_in == 0 && rest.empty()) break;
            if (inflateReset(&stream) != Z_OK) return Failure(FileProblem::Failed);
            continue;  // another gzip member follows
        }
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && rest.empty()) {
            text.clear();
            return Failure(FileProblem::Truncated);
        }
        if (status != Z_OK && status != Z_BUF_ERROR) {
            text.clear();
            return Failure(FileProblem::Damaged);
        }
    }
    text.resize(used);
    return {true, {}};
}

FileResult Compression(const std::filesystem::path& source,
                       const std::filesystem::path& destination, int level) {
    std::string text;
    if (FileResult read = ReadFileBytes(source, MaxWorkTextBytes, text); !read.ok) {
        return Naming(source, std::move(read));
    }
    std::string compressed;
    if (FileResult encoded = GzipEncode(text, level, compressed); !encoded.ok) {
        return Naming(destination, std::move(encoded));
    }
    if (FileResult written = ReplaceFile(destination, AsBytes(compressed), FlushPolicy::ToDisk);
        !written.ok) {
        return Naming(destination, std::move(written));
    }
    return {true, {}};
}

FileResult DeCompression(const std::filesystem::path& source,
                         const std::filesystem::path& destination) {
    std::string compressed;
    if (FileResult read = ReadFileBytes(source, MaxWorkTextBytes, compressed); !read.ok) {
        return Naming(source, std::move(read));
    }
    std::string text;
    if (FileResult decoded = GzipDecode(compressed, MaxWorkTextBytes, text); !decoded.ok) {
        return Naming(source, std::move(decoded));
    }
    if (FileResult written = ReplaceFile(destination, AsBytes(text), FlushPolicy::ToDisk);
        !written.ok) {
        return Naming(destination, std::move(written));
    }
    return {true, {}};
}

}  // namespace nubiro
