// Where the drawn segments lie: each segment listed once, in a square cell about as large as its
// line as drawn (with its width), so that the eraser tests only the few near it and the grid
// stays as small as the segment table whatever the widths.
// The segment table changes in many ways between strokes (undo, open, reset, a new stroke) and
// only by erased flags during an eraser stroke, so the grid catches up with the table when it is
// first asked after a stroke starts.
#pragma once

#include <cstdint>
#include <span>

namespace nubiro {

// The next look-up brings the grid up to date with the segment and style tables.
void InvalidateSegmentGrid();

// The drawn segments whose line may meet the box from (left, top) to (right, bottom) in canvas
// pixels, each once; those far from it are left out. Valid until the next call.
std::span<const std::int32_t> SegmentsNear(double left, double top, double right, double bottom);

// Half the width of segment k's line as drawn, in canvas pixels.
double HalfLineWidth(std::int32_t k);

}  // namespace nubiro
