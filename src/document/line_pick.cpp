#include "document/line_pick.h"

#include <algorithm>

#include "document/document.h"
#include "document/movie_reach.h"

namespace nubiro {

namespace {

// Squared distance in canvas pixels from the point to the segment's centre line.
double SquaredDistance(const Segment& s, double x, double y) {
    const double twips = TwipsPerPixel;
    const double x0 = s.X / twips;
    const double y0 = s.Y / twips;
    const double dx = s.DX / twips;
    const double dy = s.DY / twips;
    const double length = dx * dx + dy * dy;
    const double t =
        length == 0 ? 0 : std::clamp(((x - x0) * dx + (y - y0) * dy) / length, 0.0, 1.0);
    const double ax = x0 + t * dx - x;
    const double ay = y0 + t * dy - y;
    return ax * ax + ay * ay;
}

}  // namespace

std::int32_t TopmostLineAt(double x, double y) {
    std::int32_t topmost = 0;
    for (std::int32_t k = 1; k < SegmentsEnd(); ++k) {
        if (!SegmentDrawn(k)) continue;
        if (topmost != 0 && Segments[k].Style < Segments[topmost].Style) continue;
        // A line narrower than a pixel is drawn a pixel wide.
        const double half = std::max<int>(StyleWidth[Segments[k].Style - 1], 1) / 2.0;
        if (SquaredDistance(ClampedSegment(Segments[k]), x, y) <= half * half) topmost = k;
    }
    return topmost;
}

}  // namespace nubiro
