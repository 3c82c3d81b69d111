// A line style's colour laid over pixels of an RGB32 picture with a coverage as alpha, 0 to
// 255, rounded alike whichever of these lays it.
#pragma once

#include <QRgb>
#include <cstdint>

namespace nubiro {

// Pixels the compositor lays on at once.
constexpr int LaidGroup = 8;

QRgb Blend(QRgb over, QRgb under, std::uint32_t alpha);

// The colour over pixels from begin to end with the same alpha.
void LaySpan(QRgb colour, std::uint32_t alpha, QRgb* begin, QRgb* end);

// An opaque colour over LaidGroup pixels, each with its own coverage: Blend for each, the
// colour itself where fully covered and the pixel kept where not covered.
void LayGroup(QRgb colour, const std::uint8_t* coverage, QRgb* pixels);

}  // namespace nubiro
