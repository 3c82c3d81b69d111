// Straight lines held to the eight directions: across, down, and the two diagonals.
#pragma once

namespace nubiro {

struct SnappedPoint {
    double x = 0;
    double y = 0;
    bool operator==(const SnappedPoint&) const = default;
};

// The end of a straight line from (x0, y0) towards (x, y), moved onto the nearest line through
// (x0, y0) at a multiple of 45°: the point of that line nearest to (x, y). A diagonal's two
// distances are rounded to the same whole pixels, so that it stays at 45° once the points are
// pixels.
SnappedPoint SnapToEighthTurns(double x0, double y0, double x, double y);

}  // namespace nubiro
