// The drawn segments in the order the movie's display stacks them: grouped by style number,
// lower styles under higher ones, record order kept within each style. The SVG and PDF pictures
// and the printed page take their lines from here, so that all of them show what the movie shows.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "document/document.h"
#include "document/movie_reach.h"

namespace nubiro {

// The width style number style is drawn at, in pixels: the display draws a line narrower than a
// pixel, a hairline among them, one pixel wide.
inline std::int32_t DrawnWidth(std::int32_t style) {
    return std::max<std::int32_t>(StyleWidth[style - 1], 1);
}

// A counting sort of the drawn segments. Start[s] is where style s begins in ByStyle.
struct SegmentsByStyle {
    std::array<std::int32_t, MaxStyleIndex + 3> Start{};
    std::vector<std::int32_t> ByStyle;

    explicit SegmentsByStyle(std::int32_t styles);

    bool Empty(std::int32_t style) const { return Start[style] == Start[style + 1]; }
};

// Style's segments as a pen draws them, in twips as the movie clamps them: move(x, y) where a
// segment does not start where the last one ended (and before the first), then line(x, y) to
// the segment's end. A segment of no length is a line to where it starts: a dot.
template <typename Move, typename Line>
void TraceStyle(const SegmentsByStyle& sorted, std::int32_t style, Move&& move, Line&& line) {
    bool moved = false;
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (std::int32_t i = sorted.Start[style]; i < sorted.Start[style + 1]; ++i) {
        const Segment drawn = ClampedSegment(Segments[sorted.ByStyle[i]]);
        if (!moved || drawn.X != x || drawn.Y != y) {
            move(std::int64_t{drawn.X}, std::int64_t{drawn.Y});
            moved = true;
        }
        x = std::int64_t{drawn.X} + drawn.DX;
        y = std::int64_t{drawn.Y} + drawn.DY;
        line(x, y);
    }
}

}  // namespace nubiro
