#include "files/edit_file.h"

#include "files/compression.h"
#include "files/work_file.h"

namespace nubiro {

FileResult SaveEditFile(const std::filesystem::path& path) {
    if (FileResult written = WriteWorkFile(); !written.ok) return written;
    return Compression(WorkFilePath(), path, EditFileLevel);
}

EditFileRead OpenEditFile(const std::filesystem::path& path) {
    EditFileRead result;
    result.unpacked = DeCompression(path, WorkFilePath());
    if (result.unpacked.ok) result.read = ReadWorkFile();
    return result;
}

FileResult EncodeEditFile(std::string& compressed) {
    std::string text;
    WriteWorkText(text);
    return GzipEncode(text, EditFileLevel, compressed);
}

FileResult DecodeEditFile(std::string_view compressed, std::string& text) {
    return GzipDecode(compressed, MaxWorkTextBytes, text);
}

}  // namespace nubiro
