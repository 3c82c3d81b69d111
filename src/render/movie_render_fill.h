// The outlines of a style group's fills: every edge that has a fill style on one side, chained
// end to start into closed contours.
#pragma once

#include <QPainterPath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "swf/movie_reader.h"

namespace nubiro {

// One outline for each fill style from 1 to fillCount that some edge bounds, in style order.
// Edges with the style as FillStyle1 run as they are, those with it as FillStyle0 backwards, so
// the area lies on the same side of every edge.
std::vector<std::pair<std::uint16_t, QPainterPath>> FillOutlines(std::span<const ShapeEdge> edges,
                                                                 std::size_t fillCount);

}  // namespace nubiro
