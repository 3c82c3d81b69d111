#include "ui/app_folder_claim.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "files/app_folder.h"
#include "ui/session_lock.h"

namespace nubiro {

namespace {

constexpr const char* LockName = "lock";

// A private folder whose lock nobody running holds belongs to a window that has ended badly.
void RemoveAbandonedFolders(const std::filesystem::path& place) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(place, error)) {
        if (!entry.is_directory(error)) continue;
        if (auto lock = TakeSessionLock(entry.path() / LockName)) {
            lock->unlock();
            std::filesystem::remove_all(entry.path(), error);
        }
    }
}

}  // namespace

std::filesystem::path PrivateFoldersPlace() {
    const auto data = UserDataFolder();
    return data.empty() ? data : data / "windows";
}

AppFolderClaim::~AppFolderClaim() {
    lock_.reset();
    if (!private_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(private_, ignored);
    }
}

FileResult AppFolderClaim::Claim() {
    lock_ = TakeSessionLock(AppFolder / LockName);
    if (lock_) return {true, {}};
    return ClaimPrivateFolder();
}

FileResult AppFolderClaim::ClaimPrivateFolder() {
    const auto place = PrivateFoldersPlace();
    if (place.empty()) return {false, "no data folder (neither XDG_DATA_HOME nor HOME is set)"};
    std::error_code error;
    std::filesystem::create_directories(place, error);
    RemoveAbandonedFolders(place);
    std::string folder = (place / "XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        return {false, folder + ": " + std::strerror(errno)};
    }
    lock_ = TakeSessionLock(std::filesystem::path(folder) / LockName);
    if (!lock_) {
        std::filesystem::remove_all(folder, error);
        return {false, folder + ": cannot lock"};
    }
    private_ = folder;
    AppFolder = private_;
    return {true, {}};
}

}  // namespace nubiro
