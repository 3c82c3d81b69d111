#include "files/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace nubiro {

namespace {

constexpr std::size_t ReadChunk = 1 << 20;
constexpr std::size_t PieceBytes = 1 << 17;

// Closes the descriptor it was given when it goes out of scope.
class OpenFile {
  public:
    // Non-blocking, so that a named pipe or a device cannot hang the open.
    explicit OpenFile(const std::filesystem::path& path)
        : fd_(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd_ >= 0) close(fd_);
    }
    int fd() const { return fd_; }

  private:
    int fd_;
};

// An ordinary file opened for reading, or the failure that names it.
FileResult OpenOrdinary(const std::filesystem::path& path, const OpenFile& file) {
    if (file.fd() < 0) {
        const int error = errno;
        return FileResult::Failure(FileProblem::CannotOpen, path, error);
    }
    // Only ordinary files are read by name: a pipe or a device could keep the reader waiting.
    if (struct stat info{}; fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return FileResult::Failure(FileProblem::NotAnOrdinaryFile, path);
    }
    return {true, {}};
}

}  // namespace

FileResult ReadDescriptorBytes(int fd, std::size_t limit, std::string& bytes) {
    bytes.clear();
    // A regular file's size is known: a read of one byte more than it finds its end at once, and
    // no room is made (and zeroed) that the file never fills.
    std::size_t expected = ReadChunk;
    if (struct stat info{}; fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                            static_cast<std::size_t>(info.st_size) <= limit) {
        expected = static_cast<std::size_t>(info.st_size);
        bytes.reserve(expected + 1);
    }
    std::size_t used = 0;
    for (;;) {
        // One byte beyond the limit is asked for, so that "exactly at the limit" and "beyond it"
        // can be told apart. A file that grows while it is read is read on in whole chunks.
        const std::size_t wanted = used <= expected ? expected + 1 - used : ReadChunk;
        const std::size_t room = std::min({ReadChunk, limit + 1 - used, wanted});
        bytes.resize(used + room);
        const ssize_t n = read(fd, bytes.data() + used, room);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            bytes.clear();
            return FileResult::Failure(FileProblem::CannotRead, {}, error);
        }
        used += static_cast<std::size_t>(n);
        if (used > limit) {
            bytes.clear();
            return FileResult::Failure(FileProblem::TooLarge, {});
        }
        if (n == 0) break;
    }
    bytes.resize(used);
    return {true, {}};
}

FileResult ReadFileBytes(const std::filesystem::path& path, std::size_t limit, std::string& bytes) {
    const OpenFile file(path);
    if (FileResult opened = OpenOrdinary(path, file); !opened.ok) {
        bytes.clear();
        return opened;
    }
    FileResult read = ReadDescriptorBytes(file.fd(), limit, bytes);
    read.file = read.ok ? std::filesystem::path() : path;
    return read;
}

FileResult ReadFilePieces(const std::filesystem::path& path, std::size_t limit,
                          const ByteSink& piece) {
    const OpenFile file(path);
    if (FileResult opened = OpenOrdinary(path, file); !opened.ok) return opened;
    std::vector<std::uint8_t> buffer(PieceBytes);
    std::size_t total = 0;
    for (;;) {
        const ssize_t n = read(file.fd(), buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileResult::Failure(FileProblem::CannotRead, path, errno);
        }
        if (n == 0) return {true, {}};
        total += static_cast<std::size_t>(n);
        if (total > limit) return FileResult::Failure(FileProblem::TooLarge, path);
        if (!piece(std::span(buffer.data(), static_cast<std::size_t>(n)))) {
            return FileResult::Failure(FileProblem::Failed, {});
        }
    }
}

}  // namespace nubiro
