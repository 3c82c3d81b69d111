/*
 * Chooses AppFolder: the program's own folder when it is writable and not an install location,
 * otherwise a per-user data folder, created when missing. The overload without arguments gathers
 * the real paths; the other decides, so it can be run on any folders.
 */
#include "files/app_folder.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <system_error>

namespace nubiro {

std::filesystem::path AppFolder;

namespace {

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : program.parent_path();
}

bool Writable(const std::filesystem::path& folder) {
    // Creating files in a folder takes search permission as well as write permission.
    return !folder.empty() && access(folder.c_str(), W_OK | X_OK) == 0;
}

// The same folder by device and inode, however spelled (/bin and /usr/bin on a merged system).
bool Installed(const std::filesystem::path& folder,
               std::span<const std::filesystem::path> installedFolders) {
    return std::any_of(installedFolders.begin(), installedFolders.end(),
                       [&folder](const std::filesystem::path& installed) {
                           std::error_code error;
                           // A folder that cannot be examined counts as no match instead of
                           // throwing.
                           return std::filesystem::equivalent(folder, installed, error) && !error;
                       });
}

}  // namespace

std::filesystem::path UserDataFolder() {
    // Unset, empty and relative values fall through to HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
        return std::filesystem::path(data) / "nubiro-flash";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        return std::filesystem::path(home) / ".local/share/nubiro-flash";
    }
    return {};
}

bool LocateAppFolder() {
    // Where the build installs the program, and where its Debian package does.
    const std::array<std::filesystem::path, 2> installed = {NUBIRO_INSTALL_BINDIR,
                                                            NUBIRO_PACKAGE_BINDIR};
    return LocateAppFolder(ProgramFolder(), installed);
}

bool LocateAppFolder(const std::filesystem::path& programFolder,
                     std::span<const std::filesystem::path> installedFolders) {
    // An install folder is passed over even when writable, as it is for root.
    if (!Installed(programFolder, installedFolders) && Writable(programFolder)) {
        AppFolder = programFolder;
        return true;
    }
    const auto data = UserDataFolder();
    // AppFolder keeps its earlier value here.
    if (data.empty()) return false;
    std::error_code error;
    // The error is not read, because the Writable check below also catches a failed creation;
    // AppFolder is set even when that check returns false.
    std::filesystem::create_directories(data, error);
    AppFolder = data;
    return Writable(data);
}

}  // namespace nubiro
