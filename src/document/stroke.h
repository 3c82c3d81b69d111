// Stroke geometry: recording pointer moves, line styles, segments, the owner map and the eraser.
#pragma once

#include <cstdint>

namespace nubiro {

// Stroke points are kept within this many pixels of the canvas origin either way: farther than
// any screen reaches, near enough that twips and deltas stay far inside 32 bits.
constexpr std::int32_t MaxPointerReach = 32767;

// A pointer coordinate in canvas pixels as the stroke points keep it: to the nearest point of
// the pointer's grid (PointGrid), then to the nearest twip.
double PointOnGrid(double pixel);

// The stroke's first point; x, y in canvas pixels, kept to the pointer's grid (PointGrid).
void StartStrokePoints(double x, double y);

// Roughness thinning of a freehand move, in canvas pixels kept to the pointer's grid. True when
// the point was recorded.
bool RecordMove(double x, double y, std::int16_t roughness);

// True when the point table has no slot left for another move besides the release point; the
// caller then runs ComputeScale and FindOrAddStyle and continues the stroke with
// FlushStrokePoints.
bool StrokePointsFull();

// Sets CurrentStyle to the pen's style, adding it when missing. False when the style table is
// full and the pen's style is not in it; CurrentStyle is then unchanged.
bool FindOrAddStyle(std::int32_t width, std::int32_t colour);

// Turns the recorded points and the release point into segments. False, with nothing added, when
// the segment table has no room for them all.
bool AppendStroke(double x, double y);

// Turns the points recorded so far into segments and starts the point table again at the last
// of them, so that a long stroke goes on unbroken. False, with nothing added, when the segment
// table has no room.
bool FlushStrokePoints();

void MarkOwner(std::int32_t x, std::int32_t y, std::int32_t segment);

// The eraser reaches this many pixels to the right of and below the point, the point included:
// its square runs from the point to EraserReach − 1 pixels right and down.
constexpr int EraserReach = 11;

// Marks erased every drawn segment whose line as drawn, with its width and round ends, meets
// the eraser's square at the point (kept to the pointer's grid). The owner map is not used.
void EraseAt(double x, double y);

// Whether segment k's line as drawn, half its width about the centre line with round ends,
// meets the box from (left, top) to (right, bottom) in canvas pixels: the eraser's test.
bool LineMeetsBox(std::int32_t k, double left, double top, double right, double bottom);

}  // namespace nubiro
