// Which line the drawing shows at a point: the one drawn over the others there.
#pragma once

#include <cstdint>

namespace nubiro {

// The drawn segment whose line, with its width and round ends, covers the point (canvas pixels)
// and lies over every other there: the movie draws its lines style by style, so the highest
// style wins, and within a style the latest segment. 0 when no line covers the point.
std::int32_t TopmostLineAt(double x, double y);

}  // namespace nubiro
