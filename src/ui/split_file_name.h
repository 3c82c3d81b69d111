// FileName from FilePath: the text after the path's last separator; the name a drawing is shown
// by.
#pragma once

#include <QString>
#include <string>

namespace nubiro {

// A FilePath without a separator leaves FileName as it was.
void SplitFileName();

// The file's name, or "無題" for a drawing that has none.
QString DrawingName(const std::string& fileName);

}  // namespace nubiro
