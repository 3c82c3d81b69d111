#include "document/line_snap.h"

#include <cmath>

namespace nubiro {

SnappedPoint SnapToEighthTurns(double x0, double y0, double x, double y) {
    const double dx = x - x0;
    const double dy = y - y0;
    // Halfway between an axis and a diagonal lies at 22.5°, whose tangent is √2 − 1.
    const double tangent = std::sqrt(2.0) - 1.0;
    if (std::abs(dy) <= std::abs(dx) * tangent) return {x, y0};
    if (std::abs(dx) <= std::abs(dy) * tangent) return {x0, y};
    const double along = std::round((std::abs(dx) + std::abs(dy)) / 2);
    return {x0 + std::copysign(along, dx), y0 + std::copysign(along, dy)};
}

}  // namespace nubiro
