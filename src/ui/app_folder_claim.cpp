#include "ui/app_folder_claim.h"

#include <sys/stat.h>

#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "files/app_folder.h"
#include "ui/session_lock.h"

namespace nubiro {

namespace {

constexpr const char* LockName = "lock";
constexpr const char* FolderLockExtension = ".lock";
constexpr int NameAttempts = 100;

// A private folder's lock lies beside it, taken before the folder is made and let go only once
// the folder is removed: a folder is never there unlocked while its window runs, so one starting
// at the same moment cannot take it for abandoned.
std::filesystem::path FolderLockOf(const std::filesystem::path& folder) {
    auto lock = folder;
    return lock += FolderLockExtension;
}

// Folders made by earlier builds hold their lock inside.
std::unique_ptr<QLockFile> TakeAbandonedFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const auto beside = FolderLockOf(folder);
    return TakeSessionLock(std::filesystem::exists(beside, error) ? beside : folder / LockName);
}

// A private folder whose lock nobody running holds belongs to a window that has ended badly; so
// does a lock without a folder, from a window that ended before making it.
void RemoveAbandonedFolders(const std::filesystem::path& place) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(place, error)) {
        const auto& path = entry.path();
        if (entry.is_directory(error)) {
            if (auto lock = TakeAbandonedFolder(path)) std::filesystem::remove_all(path, error);
        } else if (path.extension() == FolderLockExtension) {
            auto folder = path;
            folder.replace_extension();
            if (std::filesystem::exists(folder, error)) continue;
            if (auto lock = TakeSessionLock(path)) lock->unlock();
        }
    }
}

std::string RandomName() {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name;
    for (int i = 0; i < 6; ++i) {
        name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)];
    }
    return name;
}

}  // namespace

std::filesystem::path PrivateFoldersPlace() {
    const auto data = UserDataFolder();
    return data.empty() ? data : data / "windows";
}

AppFolderClaim::~AppFolderClaim() {
    if (!private_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(private_, ignored);
    }
    lock_.reset();
}

FileResult AppFolderClaim::Claim() {
    // Whichever folder this window takes, what windows that ended badly left goes now.
    if (const auto place = PrivateFoldersPlace(); !place.empty()) RemoveAbandonedFolders(place);
    lock_ = TakeSessionLock(AppFolder / LockName);
    if (lock_) return {true, {}};
    return ClaimPrivateFolder();
}

FileResult AppFolderClaim::ClaimPrivateFolder() {
    const auto place = PrivateFoldersPlace();
    if (place.empty()) return FileResult::Failure(FileProblem::NoDataFolder, {});
    std::error_code error;
    std::filesystem::create_directories(place, error);
    FileResult failure = FileResult::Failure(FileProblem::CannotLock, place);
    for (int attempt = 0; attempt < NameAttempts && private_.empty(); ++attempt) {
        const std::filesystem::path folder = place / RandomName();
        lock_ = TakeSessionLock(FolderLockOf(folder));
        if (!lock_) continue;
        if (mkdir(folder.c_str(), 0700) == 0) {
            private_ = folder;
        } else {
            failure = FileResult::Failure(FileProblem::CannotCreate, folder, errno);
            lock_.reset();
        }
    }
    if (private_.empty()) return failure;
    AppFolder = private_;
    return {true, {}};
}

}  // namespace nubiro
