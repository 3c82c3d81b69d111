#include "files/compression.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "files/atomic_file.h"
#include "files/file_bytes.h"
#include "files/gzip_format.h"
#include "files/gzip_inflater.h"
#include "files/inflate_ahead.h"
#include "files/work_text.h"

namespace nubiro {

namespace {

// Failures of the conversions in memory concern no file; Compression and DeCompression name it.
FileResult Failure(FileProblem problem) { return FileResult::Failure(problem, {}); }

// A failure of a step in memory, naming the file it was about.
FileResult Naming(const std::filesystem::path& file, FileResult result) {
    if (!result.ok && result.file.empty()) result.file = file;
    return result;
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
    const GzipHeader header = ReadGzipHeader(compressed);
    if (!header.read.ok) return header.read;
    if (header.comment.size() > limit) return Failure(FileProblem::TooLarge);
    comment.assign(header.comment);
    return {true, {}};
}

FileResult GzipDecode(std::string_view compressed, std::size_t limit, std::string& text) {
    text.clear();
    GzipInflater gunzip(compressed, limit);
    for (std::span<const std::uint8_t> piece; gunzip.Next(piece);) {
        text.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    }
    if (!gunzip.Result().ok) text.clear();
    return gunzip.Result();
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

// The edit file is read whole (it is a few megabytes where its text is tens), so that each
// member is inflated in one call. The work file gets no flush to disk: it is read back at once,
// and the edit file it came from is the copy that lasts.
FileResult DeCompression(const std::filesystem::path& source,
                         const std::filesystem::path& destination) {
    std::string compressed;
    if (FileResult read = ReadFileBytes(source, MaxWorkTextBytes, compressed); !read.ok) {
        return read;
    }
    return ReplaceFile(
        destination,
        [&](const ByteSink& sink) {
            InflateAhead gunzip(compressed, MaxWorkTextBytes);
            // A piece the sink refused is a write failure, which the replacement reports.
            for (std::span<const std::uint8_t> piece; gunzip.Next(piece) && sink(piece);) {
            }
            return Naming(source, gunzip.Result());
        },
        FlushPolicy::LeaveToSystem);
}

}  // namespace nubiro
