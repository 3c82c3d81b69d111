// AppFolder: where the program keeps rec.swf and work.
#pragma once

#include <filesystem>

namespace nubiro {

extern std::filesystem::path AppFolder;

// The per-user data folder: $XDG_DATA_HOME/nubiro-flash, or ~/.local/share/nubiro-flash; empty
// when neither variable names an absolute path. It is not created here.
std::filesystem::path UserDataFolder();

// AppFolder becomes the folder of the program file; when that folder cannot be written (an
// installed program), the per-user data folder, created on demand. False when neither works.
bool LocateAppFolder();

// The same choice for a given program folder.
bool LocateAppFolder(const std::filesystem::path& programFolder);

}  // namespace nubiro
