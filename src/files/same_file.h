// Whether two paths name one file: the same device and inode, so that a symbolic link, a hard
// link or another spelling of the path counts as the file itself.
#pragma once

#include <filesystem>

namespace nubiro {

// False when either path names nothing.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace nubiro
