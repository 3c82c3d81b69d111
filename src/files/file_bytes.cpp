#include "files/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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

// Success when fd, just opened at path, is an ordinary file, else the failure that names it.
FileResult OpenOrdinary(const std::filesystem::path& path, int fd) {
    if (fd < 0) {
        const int error = errno;
        return FileResult::Failure(FileProblem::CannotOpen, path, error);
    }
    // Only ordinary files are read by name: a pipe or a device could keep the reader waiting.
    if (struct stat info{}; fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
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
    if (FileResult opened = OpenOrdinary(path, file.fd()); !opened.ok) {
        bytes.clear();
        return opened;
    }
    FileResult read = ReadDescriptorBytes(file.fd(), limit, bytes);
    read.file = read.ok ? std::filesystem::path() : path;
    return read;
}

FileReader::FileReader(const std::filesystem::path& path, std::size_t limit)
    : path_(path),
      limit_(limit),
      fd_(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)),
      result_(OpenOrdinary(path, fd_)) {
    if (struct stat info{};
        result_.ok && fstat(fd_, &info) == 0 && static_cast<std::size_t>(info.st_size) > limit) {
        result_ = FileResult::Failure(FileProblem::TooLarge, path);
    }
}

FileReader::~FileReader() {
    if (fd_ >= 0) close(fd_);
}

bool FileReader::More(std::string& bytes) {
    if (!result_.ok) return false;
    const std::size_t used = bytes.size();
    bytes.resize(used + PieceBytes);
    ssize_t n = 0;
    do {
        n = read(fd_, bytes.data() + used, PieceBytes);
    } while (n < 0 && errno == EINTR);
    const int error = errno;
    bytes.resize(used + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    if (n < 0) {
        result_ = FileResult::Failure(FileProblem::CannotRead, path_, error);
        return false;
    }
    read_ += static_cast<std::size_t>(n);
    // A file that grew while it was read.
    if (read_ > limit_) {
        result_ = FileResult::Failure(FileProblem::TooLarge, path_);
        return false;
    }
    return n > 0;
}

FileResult ReadFilePieces(const std::filesystem::path& path, std::size_t limit,
                          const ByteSink& piece) {
    FileReader file(path, limit);
    std::string bytes;
    while (file.More(bytes)) {
        if (!piece(AsBytes(bytes))) return FileResult::Failure(FileProblem::Failed, {});
        bytes.clear();
    }
    return file.Result();
}

}  // namespace nubiro
