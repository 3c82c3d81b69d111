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

// An ordinary file read a piece at a time, failing as ReadFileBytes does.
class FileReader {
  public:
    FileReader(const std::filesystem::path& path, std::size_t limit);
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader();

    // Appends the next piece to bytes; false at the end of the file or once reading failed.
    bool More(std::string& bytes);
    // Success until something failed: the failure then, naming the file.
    const FileResult& Result() const { return result_; }

  private:
    std::filesystem::path path_;
    std::size_t limit_;
    int fd_ = -1;
    std::size_t read_ = 0;
    FileResult result_;
};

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
