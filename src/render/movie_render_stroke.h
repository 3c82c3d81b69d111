// A round-capped stroke in device pixels, and where the centre line of a row meets it: the one
// home of that geometry, which the wide strokes' row stepping and the samplers both use.
#pragma once

#include <cstdint>
#include <vector>

namespace nubiro {

struct StrokeFrame {  // device pixels
    float fromX, fromY;
    float vx, vy;          // the stroke's end minus its start
    float inverseLength2;  // 0 for a dot
    float reach;           // half width plus half a pixel: where coverage falls to 0
};

// Pixels first to last of one row; none when first > last.
struct RowSpan {
    std::int32_t first, last;
};

// The points within radius of the stroke's segment from a to b, as the lines y = c meet them:
// being convex, in one interval, which is where the line meets the discs about a and b or, between
// them, the band within radius of the segment's line (x from sideLow + sideStep · c to sideHigh +
// sideStep · c) over the segment (x from overLow + overStep · c to overHigh + ...). A level
// stroke's band is met only by lines from reachLow to reachHigh, an upright one's only along its
// length; any other stroke's reach is unbounded and its band is cut by the two pairs of lines.
// A dot has no segment: only its disc is met.
struct StrokeRows {
    StrokeRows() = default;
    StrokeRows(const StrokeFrame& stroke, double radius);

    // The same stroke within another radius: only what the radius moves is worked out again.
    void SetRadius(double radius);

    // Where the line y = c lies within the radius of the stroke; low > high when nowhere.
    void Meet(double c, double& low, double& high) const;

    double ax = 0, ay = 0, bx = 0, by = 0, radius = 0, radius2 = 0;
    bool segment = false;
    bool level = false;  // the band lies along a row
    double length = 0;   // of the segment
    double rise = 0;     // rows the segment crosses, |by - ay|
    double sideStep = 0, sideAt0 = 0, sideLow = 0, sideHigh = 0;
    double overStep = 0, overLow = 0, overHigh = 0;
    double reachLow = 0, reachHigh = 0;
};

// Meet for the centre lines of rows top to bottom, into low and high from [0]; the same bits
// as Meet gives each row.
void MeetRows(const StrokeRows& stroke, int top, int bottom, double* low, double* high);

// The rows of one wide stroke, stepped through top to bottom: the pixels of each that its reach
// meets, and those it covers wholly (within reach - 1 of its segment), found for all the rows at
// once. Invariant: after Start, every row's outline is known; the insides are found the first
// time a row asks for its own, as few rows do where pens pile up and pass over their rows.
class WideStrokeRows {
  public:
    // Room for strokes across up to rows rows.
    void Resize(int rows) { meets_.resize(4 * static_cast<std::size_t>(rows)); }

    // Starts on the stroke of the given reach over rows top to bottom, in a picture whose last
    // column is lastColumn.
    void Start(const StrokeFrame& stroke, double reach, int top, int bottom, int lastColumn);

    // The pixels of the row that the stroke's reach meets; none when first > last.
    RowSpan Outline(int row) const;

    // The pixels of the row, within outline, that the stroke covers wholly; none when first >
    // last.
    RowSpan Inside(int row, RowSpan outline);

  private:
    StrokeRows outer_;
    double reach_ = 0;
    int top_ = 0, rows_ = 0, lastColumn_ = 0;
    bool insidesMet_ = false;
    std::vector<double> meets_;  // outline lows, outline highs, inside lows, inside highs
};

}  // namespace nubiro
