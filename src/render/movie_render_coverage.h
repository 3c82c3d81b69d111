// How much of each pixel in part of one row a round-capped stroke covers: from the distance of
// the pixel's centre to the stroke, a ramp one pixel wide across the stroke's edge.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nubiro {

// Pixels are counted in groups of this many; a row's coverage buffer has room for a whole
// group past its last pixel.
constexpr int CoverageGroup = 8;

struct StrokeFrame {  // device pixels
    float fromX, fromY;
    float vx, vy;          // the stroke's end minus its start
    float inverseLength2;  // 0 for a dot
    float reach;           // half width plus half a pixel: where coverage falls to 0
};

// Raises the coverage of pixels first to last (and up to a group past last) in rows top to
// bottom to what the stroke gives them. Row r's coverage starts at coverage + r · stride.
void CoverBox(const StrokeFrame& stroke, int top, int bottom, int first, int last,
              std::uint8_t* coverage, std::size_t stride);

}  // namespace nubiro
