// The state of one editing session that is not the drawing itself: which file it belongs to,
// whether it has unsaved changes, and the flags and conversion factors the window's commands
// share with the movie writer.
#pragma once

#include <cstdint>
#include <string>

namespace nubiro {

extern bool Modified;             // changes since the last save or open
extern std::string FilePath;      // the edit file's full path; empty before the first save
extern std::string FileName;      // the text of FilePath after the last "/"
extern bool SuppressColorEvents;  // colour lists set from code do not edit the swatch
extern double ScaleX;             // twips per canvas pixel, across
extern double ScaleY;             // twips per canvas pixel, down
// Pointer positions are kept to 1/PointGrid of a canvas pixel: the view's zoom when it enlarges
// (a screen pixel at 400 % is a quarter of a canvas pixel), otherwise 1.
extern std::int32_t PointGrid;

}  // namespace nubiro
