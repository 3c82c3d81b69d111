/*
 * Picks the one folder the program writes to, trying the running program's own folder first and
 * the per-user folder second, and leaves it in a global that is empty until the choice has run.
 */
#include "files/app_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace nubiro {

std::filesystem::path AppFolder;

namespace {

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path passes neither the Installed nor the Writable test, so a failed look-up leads
    // to the per-user folder.
    return error ? std::filesystem::path{} : program.parent_path();
}

bool Writable(const std::filesystem::path& folder) {
    // Creating files in a folder takes search permission as well as write permission.
    return !folder.empty() && access(folder.c_str(), W_OK | X_OK) == 0;
}

// Installed: the folder is the bin of a prefix (/usr, /usr/local, ~/.local, /opt/…) whose
// share/applications holds the program's desktop entry, however the folder is spelled or linked.
bool Installed(const std::filesystem::path& folder) {
    std::error_code error;
    // Links are resolved first, so a link to /usr/bin is still judged by /usr/share/applications.
    const auto real = std::filesystem::weakly_canonical(folder, error);
    if (error || real.filename() != "bin") return false;
    return std::filesystem::is_regular_file(
        real.parent_path() / "share/applications/nubiro-flash.desktop", error);
}

}  // namespace

std::filesystem::path UserDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
        return std::filesystem::path(data) / "nubiro-flash";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        return std::filesystem::path(home) / ".local/share/nubiro-flash";
    }
    return {};
}

bool LocateAppFolder() { return LocateAppFolder(ProgramFolder()); }

bool LocateAppFolder(const std::filesystem::path& programFolder) {
    if (!Installed(programFolder) && Writable(programFolder)) {
        AppFolder = programFolder;
        return true;
    }
    const auto data = UserDataFolder();
    if (data.empty()) return false;
    std::error_code error;
    // The error goes unread because the Writable test below also fails for a folder that could not
    // be created.
    std::filesystem::create_directories(data, error);
    AppFolder = data;
    return Writable(data);
}

}  // namespace nubiro
