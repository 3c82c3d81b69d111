/*
 * Counts the drawn segments of each style, sums the counts into group starts, then places segment
 * indices in a second pass over the same segments.
 */
#include "files/segments_by_style.h"

namespace nubiro {

SegmentsByStyle::SegmentsByStyle(std::int32_t styles) {
    for (std::int32_t k = 1; k < SegmentsEnd(); ++k) {
        if (SegmentDrawn(k)) ++Start[Segments[k].Style + 1];
    }
    for (std::int32_t s = 1; s <= styles + 1; ++s) Start[s] += Start[s - 1];
    // The copy advances while Start keeps the group bounds.
    std::array<std::int32_t, MaxStyleIndex + 3> next = Start;
    ByStyle.resize(static_cast<std::size_t>(Start[styles + 1]));
    for (std::int32_t k = 1; k < SegmentsEnd(); ++k) {
        if (SegmentDrawn(k)) ByStyle[next[Segments[k].Style]++] = k;
    }
}

}  // namespace nubiro
