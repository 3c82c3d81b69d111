// The part of the canvas a step can change in the movie's picture: the box of every segment it
// wrote, erased or put back, on both sides of the step, grown by half its pen and a margin for
// anti-aliasing. The display draws only that part again after the step.
#pragma once

#include <QRectF>
#include <optional>

#include "document/history.h"

namespace nubiro {

// In canvas pixels, with the tables as the step leaves them or as it found them (both sides are
// counted); none when the step replaced the whole drawing or the canvas size.
std::optional<QRectF> ChangedArea(const DocumentStep& step);

// Both parts; none when either is.
std::optional<QRectF> UnitedArea(const std::optional<QRectF>& a, const std::optional<QRectF>& b);

}  // namespace nubiro
