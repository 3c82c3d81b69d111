// The largest document the tables allow, as the tests and the benchmarks fill it: a 1000 × 1000
// canvas, 100,000 segments in freehand-like strokes, every owner-map cell set and 1,001 styles;
// and a drawing of freehand strokes in a few pens.
#pragma once

#include <cstdint>

namespace nubiro::testing {

// Fills the canvas size, the style table, the segments and the owner map; the same document on
// every call.
void FillLargestDocument();

// The document that costs the renderer most: 100,000 strokes of the widest pen, each a chord
// across the largest canvas from top to bottom, in 1,000 pens of colours all different.
void FillWidestPensDocument();

// A 1000 × 1000 drawing of `segments` freehand segments in strokes of 50 steps, each stroke in
// one of `pens` styles (widths 1 to 12); the owner map is left alone.
void FillFreehandDocument(std::int32_t segments, std::int32_t pens);
// The same on a canvas of width × height.
void FillFreehandDocument(std::int32_t segments, std::int32_t pens, std::int32_t width,
                          std::int32_t height);

}  // namespace nubiro::testing
