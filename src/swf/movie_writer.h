// The one-frame SWF 5 movie of the whole document: laid out in MovieBuffer, written as rec.swf.
#pragma once

#include <array>
#include <cstdint>

#include "swf/movie_capacity.h"

namespace nubiro {

extern std::array<std::uint8_t, MovieBufferBytes> MovieBuffer;
extern std::int32_t MovieLength;
extern std::int32_t RectBytes;

// Twips per canvas pixel from the overlay's size in pixels (20 whenever the overlay is
// canvas-sized). A zero-size overlay keeps 20 rather than dividing by zero.
void ComputeScale(double overlayWidth, double overlayHeight);

void BuildMovie();

// Replaces AppFolder/rec.swf with MovieBuffer[0 … MovieLength − 1], then clears both buffers.
// False when the file could not be written; the buffers are cleared all the same.
bool WriteMovieFile();

}  // namespace nubiro
