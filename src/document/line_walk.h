// The pixels of a straight line between two integer points, as a line plotter visits them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace nubiro {

// Calls visit(px, py) for max(|x1 - x0|, |y1 - y0|) pixels: one per unit step along the longer
// axis, starting with (x0, y0) and stopping before (x1, y1); the other coordinate follows the line
// to the nearest pixel (halves away from the start).
template <typename Visit>
void WalkLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Visit&& visit) {
    const std::int64_t dx = std::int64_t{x1} - x0;
    const std::int64_t dy = std::int64_t{y1} - y0;
    const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
    // Offset along an axis at step i, rounded to nearest: (2·i·d + steps) div (2·steps) with
    // floor division, mirrored for negative d so that both directions round alike.
    auto offset = [steps](std::int64_t i, std::int64_t d) {
        const std::int64_t magnitude = (2 * i * std::llabs(d) + steps) / (2 * steps);
        return d < 0 ? -magnitude : magnitude;
    };
    for (std::int64_t i = 0; i < steps; ++i) {
        visit(static_cast<std::int32_t>(x0 + offset(i, dx)),
              static_cast<std::int32_t>(y0 + offset(i, dy)));
    }
}

}  // namespace nubiro
