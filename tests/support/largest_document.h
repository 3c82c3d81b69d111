// The largest document the tables allow, as the tests and the benchmarks fill it: a 1000 × 1000
// canvas, 100,000 segments in freehand-like strokes, every owner-map cell set and 1,001 styles.
#pragma once

namespace nubiro::testing {

// Fills the canvas size, the style table, the segments and the owner map; the same document on
// every call.
void FillLargestDocument();

}  // namespace nubiro::testing
