// A lock held for as long as a window runs. A lock left by a program that has ended without
// releasing it (a crash, a kill) counts as free: the lock file names the process, and a process
// that no longer runs holds nothing, however long ago it took the lock.
#pragma once

#include <QLockFile>
#include <filesystem>
#include <memory>

namespace nubiro {

// The lock at path, or nothing when a running program holds it or it cannot be made.
std::unique_ptr<QLockFile> TakeSessionLock(const std::filesystem::path& path);

}  // namespace nubiro
