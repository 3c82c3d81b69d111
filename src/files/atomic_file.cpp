#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace nubiro {

namespace {

// Owns a file descriptor and the temporary path it was created at; removes the file unless the
// rename took it over.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::filesystem::path& destination) {
        std::string name = destination.string() + ".XXXXXX";
        fd_ = mkstemp(name.data());
        if (fd_ >= 0) path_ = std::move(name);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) close(fd_);
        if (!path_.empty()) unlink(path_.c_str());
    }

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    bool CloseNow() {
        const int fd = std::exchange(fd_, -1);
        return close(fd) == 0;
    }
    void Release() { path_.clear(); }

  private:
    int fd_ = -1;
    std::string path_;
};

FileResult Failure(const char* what) {
    const int error = errno;
    return {false, std::string(what) + ": " + std::strerror(error), FileProblem::CannotWrite,
            error};
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

FileResult ReplaceFile(const std::filesystem::path& destination,
                       std::span<const std::uint8_t> bytes, FlushPolicy flush) {
    TemporaryFile temporary(destination);
    if (temporary.fd() < 0) return Failure("cannot create a file");
    // mkstemp creates the file for its owner only; give it the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(temporary.fd(), 0666 & ~mask);
    if (!WriteAll(temporary.fd(), bytes)) return Failure("cannot write");
    if (flush == FlushPolicy::ToDisk && fsync(temporary.fd()) != 0) return Failure("cannot flush");
    if (!temporary.CloseNow()) return Failure("cannot close");
    if (std::rename(temporary.path().c_str(), destination.c_str()) != 0) {
        return Failure("cannot replace");
    }
    temporary.Release();
    return {true, {}};
}

}  // namespace nubiro
