// The work text as the file "work" in AppFolder: saving writes it and compresses it into the
// edit file; opening decompresses the edit file into it and reads it.
#pragma once

#include <filesystem>

#include "files/file_result.h"
#include "files/work_text.h"

namespace nubiro {

std::filesystem::path WorkFilePath();

// Replaces AppFolder/work by the work text of the current document.
FileResult WriteWorkFile();

// Sets the document from AppFolder/work; see ReadWorkText. A file that cannot be read, or is
// larger than any work text can be, changes nothing either.
WorkReadResult ReadWorkFile();

}  // namespace nubiro
