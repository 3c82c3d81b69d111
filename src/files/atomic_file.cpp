#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace nubiro {

namespace {

// The most links followed before giving up, as the system itself does.
constexpr int MaxLinkDepth = 40;

// Same folder, and never longer than any name the folder accepts: ".nf-" and six letters.
constexpr const char* TemporaryPrefix = ".nf-";
constexpr int TemporaryLetters = 6;
constexpr int TemporaryAttempts = 100;

// Owns a file descriptor and, for a temporary file, the path it was created at; removes that file
// unless the rename took it over.
class OpenFile {
  public:
    OpenFile() = default;
    OpenFile(int fd, std::string temporaryPath) : fd_(fd), path_(std::move(temporaryPath)) {}
    OpenFile(OpenFile&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {
        other.path_.clear();
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    OpenFile& operator=(OpenFile&&) = delete;
    ~OpenFile() {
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

// The system's error at this moment goes with the problem.
FileResult Failure(FileProblem problem, const std::filesystem::path& file) {
    return FileResult::Failure(problem, file, errno);
}

FileResult Refusal(FileProblem problem, const std::filesystem::path& file) {
    return FileResult::Failure(problem, file);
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

// The path a chain of symbolic links ends at (the path itself when it is no link); it need not
// exist. False when the chain is too long or a link cannot be read.
bool FollowLinks(std::filesystem::path& path) {
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) return false;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    errno = ELOOP;
    return false;
}

// Root may write whatever the permission bits say, so a file counts as read-only by its bits
// for root, and by what the system allows for everyone else.
bool ReadOnly(const std::filesystem::path& path, const struct stat& status) {
    if (geteuid() == 0) return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

// A device or pipe takes the bytes as they are; it is never replaced by a regular file. A pipe
// nobody reads from is refused rather than waited on. The bytes are all made before the first
// is written, since what a device has taken cannot be taken back.
FileResult WriteInto(const std::filesystem::path& path, const FileContent& content) {
    std::vector<std::uint8_t> bytes;
    const FileResult made = content([&bytes](std::span<const std::uint8_t> piece) {
        bytes.insert(bytes.end(), piece.begin(), piece.end());
        return true;
    });
    if (!made.ok) return made;
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENXIO ? Refusal(FileProblem::NoReader, path)
                              : Failure(FileProblem::CannotOpen, path);
    }
    OpenFile file(fd, {});
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!WriteAll(fd, bytes)) return Failure(FileProblem::CannotWrite, path);
    if (!file.CloseNow()) return Failure(FileProblem::CannotWrite, path);
    return {true, {}};
}

// Unguessable where the system gives random bytes; a name already taken is tried again anyway.
std::string RandomLetters() {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<std::uint64_t> fallback{
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    std::uint64_t random = 0;
    if (getrandom(&random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        random = fallback.fetch_add(0x9E3779B97F4A7C15u);
    }
    std::string letters;
    for (int i = 0; i < TemporaryLetters; ++i, random /= sizeof Letters - 1) {
        letters += Letters[random % (sizeof Letters - 1)];
    }
    return letters;
}

// Created with the usual permissions, 0666 less the umask, which the system applies: the umask
// is never changed, since another thread may be creating a file at the same moment.
OpenFile CreateTemporary(const std::filesystem::path& destination) {
    for (int attempt = 0; attempt < TemporaryAttempts; ++attempt) {
        std::string name =
            (destination.parent_path() / (TemporaryPrefix + RandomLetters())).string();
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return OpenFile(fd, std::move(name));
        if (errno != EEXIST) break;
    }
    return OpenFile();
}

// The new file gets the old one's permission bits and owner.
void TakeOverAttributes(int fd, const struct stat& existing) {
    // Not allowed for an ordinary user unless the file is already theirs; it stays theirs then.
    if (fchown(fd, existing.st_uid, existing.st_gid) != 0) errno = 0;
    fchmod(fd, existing.st_mode & 0777);
}

// The rename is part of the folder: without this, a power cut can bring back the old file.
bool FlushFolder(const std::filesystem::path& destination) {
    const std::filesystem::path folder = destination.parent_path();
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const OpenFile guard(fd, {});
    // A file system that cannot flush a folder keeps its renames by other means.
    return fsync(fd) == 0 || errno == EINVAL;
}

// The content's pieces go into the file as they come; the first that cannot be written ends the
// writing, with the system's error of that moment.
FileResult WriteContent(int fd, const std::filesystem::path& destination,
                        const FileContent& content) {
    int writeError = 0;
    const FileResult made = content([fd, &writeError](std::span<const std::uint8_t> piece) {
        if (writeError != 0) return false;
        if (WriteAll(fd, piece)) return true;
        writeError = errno != 0 ? errno : EIO;
        return false;
    });
    if (writeError != 0)
        return FileResult::Failure(FileProblem::CannotWrite, destination, writeError);
    return made;
}

FileResult ReplaceRegular(const std::filesystem::path& destination, const FileContent& content,
                          FlushPolicy flush, const struct stat* existing) {
    OpenFile temporary = CreateTemporary(destination);
    if (temporary.fd() < 0) return Failure(FileProblem::CannotCreate, destination);
    if (existing != nullptr) TakeOverAttributes(temporary.fd(), *existing);
    if (FileResult written = WriteContent(temporary.fd(), destination, content); !written.ok) {
        return written;
    }
    if (flush == FlushPolicy::ToDisk && fsync(temporary.fd()) != 0) {
        return Failure(FileProblem::CannotFlush, destination);
    }
    if (!temporary.CloseNow()) return Failure(FileProblem::CannotWrite, destination);
    if (std::rename(temporary.path().c_str(), destination.c_str()) != 0) {
        return Failure(FileProblem::CannotReplace, destination);
    }
    temporary.Release();
    if (flush == FlushPolicy::ToDisk && !FlushFolder(destination)) {
        return Failure(FileProblem::CannotFlushFolder, destination);
    }
    return {true, {}};
}

}  // namespace

FileResult ReplaceFile(const std::filesystem::path& destination,
                       std::span<const std::uint8_t> bytes, FlushPolicy flush) {
    return ReplaceFile(
        destination,
        [bytes](const ByteSink& sink) {
            sink(bytes);
            return FileResult::Success();
        },
        flush);
}

FileResult ReplaceFile(const std::filesystem::path& destination, const FileContent& content,
                       FlushPolicy flush) {
    std::filesystem::path target = destination;
    if (!FollowLinks(target)) return Failure(FileProblem::CannotFollowLink, destination);
    struct stat status {};
    if (stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT) return Failure(FileProblem::CannotLookAt, target);
        return ReplaceRegular(target, content, flush, nullptr);
    }
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) return WriteInto(target, content);
    if (S_ISDIR(status.st_mode)) return Refusal(FileProblem::IsFolder, target);
    if (!S_ISREG(status.st_mode)) return Refusal(FileProblem::NotAnOrdinaryFile, target);
    if (ReadOnly(target, status)) return Refusal(FileProblem::ReadOnly, target);
    return ReplaceRegular(target, content, flush, &status);
}

}  // namespace nubiro
