// Saving and opening an edit file, the one place each is spelled out. The window goes through
// the file work in AppFolder, as the program always has; the command-line tool, which never
// touches AppFolder, converts in memory.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "files/file_result.h"
#include "files/work_text.h"

namespace nubiro {

// The result of opening: unpacked says whether the gzip stream was sound, read whether the work
// text inside it was accepted. The document changed only when both are ok.
struct EditFileRead {
    FileResult unpacked;
    WorkReadResult read;
    bool ok() const { return unpacked.ok && read.ok; }
};

// The document as work text in AppFolder/work, compressed into the edit file at path, which is
// replaced only once it is whole and on disk.
FileResult SaveEditFile(const std::filesystem::path& path);

// The edit file at path decompressed into AppFolder/work and read into the document.
EditFileRead OpenEditFile(const std::filesystem::path& path);

// The same conversions in memory: the document's edit-file bytes, and the work text inside
// edit-file bytes (refused when damaged or larger than any work text can be).
FileResult EncodeEditFile(std::string& compressed);
FileResult DecodeEditFile(std::string_view compressed, std::string& text);

// The document read from edit-file bytes as they inflate, the text never held whole; it changes
// only when the whole stream is sound and the work text in it accepted.
EditFileRead OpenEditFileBytes(std::string_view compressed);

}  // namespace nubiro
