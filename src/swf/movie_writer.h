// The one-frame SWF 5 movie of the whole document: laid out in MovieBuffer, written as rec.swf.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "files/file_result.h"

#include "swf/movie_capacity.h"

namespace nubiro {

extern std::array<std::uint8_t, MovieBufferBytes> MovieBuffer;
extern std::int32_t MovieLength;
extern std::int32_t RectBytes;

// Twips per canvas pixel from the overlay's size in pixels (20 whenever the overlay is
// canvas-sized). A zero-size overlay keeps 20 rather than dividing by zero.
void ComputeScale(double overlayWidth, double overlayHeight);

void BuildMovie();

// AppFolder/rec.swf, the movie the display shows.
std::filesystem::path MovieFilePath();

// Replaces rec.swf with MovieBuffer[0 … MovieLength − 1], then clears both buffers, also when
// the file could not be written.
FileResult WriteMovieFile();

}  // namespace nubiro
