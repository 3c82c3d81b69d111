// AppFolder: where the program keeps rec.swf and work.
#pragma once

#include <filesystem>

namespace nubiro {

extern std::filesystem::path AppFolder;

// AppFolder becomes the folder of the program file; when that folder cannot be written (an
// installed program), the per-user data folder, created on demand. False when neither works.
bool LocateAppFolder();

// The same choice for a given program folder.
bool LocateAppFolder(const std::filesystem::path& programFolder);

}  // namespace nubiro
