#include "files/edit_file.h"

#include "files/compression.h"
#include "files/inflate_ahead.h"
#include "files/work_file.h"

namespace nubiro {

FileResult SaveEditFile(const std::filesystem::path& path) {
    if (FileResult written = WriteWorkFile(); !written.ok) return written;
    return Compression(WorkFilePath(), path, EditFileLevel);
}

EditFileRead OpenEditFile(const std::filesystem::path& path) {
    EditFileRead result;
    result.unpacked = DeCompression(path, WorkFilePath());
    // After a failed unpacking the work file may still hold earlier text, which must not be read
    // as this file's.
    if (result.unpacked.ok) result.read = ReadWorkFile();
    return result;
}

// The work text goes into deflate as it is written, never whole.
FileResult EncodeEditFile(std::string& compressed) {
    compressed.clear();
    GzipWriter gzip(EditFileLevel, {}, AppendingTo(compressed));
    WriteWorkText([&gzip](std::span<const std::uint8_t> piece) { return gzip.Add(piece); },
                  SavedSegments::Live, TablesWork());
    // Writes the member's end, and also reports any earlier failed Add, which gzip remembers.
    FileResult finished = gzip.Finish();
    if (!finished.ok) compressed.clear();
    return finished;
}

FileResult DecodeEditFile(std::string_view compressed, std::string& text) {
    return GzipDecode(compressed, MaxWorkTextBytes, text);
}

EditFileRead OpenEditFileBytes(std::string_view compressed) {
    InflateAhead gunzip(compressed, MaxWorkTextBytes);
    EditFileRead result;
    result.read = ReadWorkText(WorkLines([&gunzip](std::string& text) {
        std::span<const std::uint8_t> piece;
        if (!gunzip.Next(piece)) return gunzip.Result().ok ? TextPiece::End : TextPiece::Failed;
        text.append(reinterpret_cast<const char*>(piece.data()), piece.size());
        return TextPiece::More;
    }));
    // A text refused may come of a damaged stream, which is what to tell then: the rest is
    // inflated to know.
    for (std::span<const std::uint8_t> piece; gunzip.Next(piece);) {
    }
    result.unpacked = gunzip.Result();
    return result;
}

}  // namespace nubiro
