// AppFolder: where the program keeps rec.swf and work.
#pragma once

#include <filesystem>

namespace nubiro {

extern std::filesystem::path AppFolder;

// The per-user data folder: $XDG_DATA_HOME/nubiro-flash, or ~/.local/share/nubiro-flash; empty
// when neither variable names an absolute path. It is not created here.
std::filesystem::path UserDataFolder();

// AppFolder becomes the folder of the program file (a build tree, a copied folder); for an
// installed program, or one in a folder it cannot write, the per-user data folder, created on
// demand. Installed means run from PREFIX/bin where PREFIX/share/applications holds the
// program's desktop entry, under any prefix. An installed program never writes beside itself,
// whoever runs it: root could, and the files would outlive the package. False when no folder
// works.
bool LocateAppFolder();

// The same choice for a given program folder.
bool LocateAppFolder(const std::filesystem::path& programFolder);

}  // namespace nubiro
