// Reading a whole file into memory, with a size bound so that a huge or endless input (a device,
// a pipe) cannot exhaust memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "files/byte_sink.h"
#include "files/file_result.h"

namespace nubiro {

// Every byte of the file at path. Fails, leaving bytes empty, when the file cannot be read or
// holds more than limit bytes.
FileResult ReadFileBytes(const std::filesystem::path& path, std::size_t limit, std::string& bytes);

// The same bytes handed to piece a part at a time, so that the file is never held whole. A
// piece refused stops the reading with Failed, naming no file: whoever gave piece knows why.
FileResult ReadFilePieces(const std::filesystem::path& path, std::size_t limit,
                          const ByteSink& piece);

// The same for an open descriptor (standard input), read to its end; the descriptor stays open.
FileResult ReadDescriptorBytes(int fd, std::size_t limit, std::string& bytes);

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace nubiro
