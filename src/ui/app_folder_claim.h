// Which folder this window keeps rec.swf and work in. The first running window holds AppFolder
// by a lock in it; a window started while another one holds it gets a private folder under the
// data folder instead, removed again when it ends, so that two windows never share a movie or a
// work file. A private folder left by a window that crashed goes when any window next starts.
#pragma once

#include <QLockFile>
#include <filesystem>
#include <memory>

#include "files/file_result.h"

namespace nubiro {

class AppFolderClaim {
  public:
    AppFolderClaim() = default;
    AppFolderClaim(const AppFolderClaim&) = delete;
    AppFolderClaim& operator=(const AppFolderClaim&) = delete;
    // Releases the lock; a private folder goes, with everything in it.
    ~AppFolderClaim();

    // Holds AppFolder, or points AppFolder at a new private folder when another window holds
    // it. Private folders left by windows that no longer run are removed first, either way. On
    // failure AppFolder stays as it was and the result says why.
    FileResult Claim();

    // The private folder, empty when AppFolder is held itself.
    const std::filesystem::path& PrivateFolder() const { return private_; }

  private:
    FileResult ClaimPrivateFolder();

    std::unique_ptr<QLockFile> lock_;
    std::filesystem::path private_;
};

// Where private folders go: "windows" in the data folder.
std::filesystem::path PrivateFoldersPlace();

}  // namespace nubiro
