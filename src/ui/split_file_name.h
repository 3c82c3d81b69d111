// FileName from FilePath: the text after the path's last separator.
#pragma once

namespace nubiro {

// A FilePath without a separator leaves FileName as it was.
void SplitFileName();

}  // namespace nubiro
