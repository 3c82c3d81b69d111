// The outlines of a style group's fills: every edge that has a fill style on one side, chained
// end to start into closed contours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "swf/movie_reader.h"

namespace nubiro {

// An edge of an outline in twips, as it runs along the outline.
struct OutlineEdge {
    std::int32_t fromX, fromY, controlX, controlY, toX, toY;
    bool curved;
    bool startsContour;  // the first edge of a contour, which the one before it does not reach
};

// One outline for each fill style from 1 to fillCount that some edge bounds, in style order, as
// its edges contour by contour. Edges with the style as FillStyle1 run as they are, those with it
// as FillStyle0 backwards, so the area lies on the same side of every edge. A contour that does
// not end where it starts is closed by a straight edge.
std::vector<std::pair<std::uint16_t, std::vector<OutlineEdge>>> FillContours(
    std::span<const ShapeEdge> edges, std::size_t fillCount);

}  // namespace nubiro
