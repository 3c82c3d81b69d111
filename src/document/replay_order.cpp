/*
 * Lists the drawn segments in table order and turns a frame number into how many of them to show;
 * the list must be filled before frames are asked for.
 */
#include "document/replay_order.h"

#include <algorithm>

#include "document/movie_reach.h"

namespace nubiro {

std::array<std::int32_t, MaxSegmentIndex> ReplaySegments{};
std::int32_t ReplayLength = 0;

void ListReplaySegments() {
    ReplayLength = 0;
    for (std::int32_t k = 1; k < SegmentsEnd(); ++k) {
        if (SegmentDrawn(k)) ReplaySegments[ReplayLength++] = k;
    }
}

std::int32_t ReplayShown(std::int32_t frame, std::int32_t frames) {
    if (frames <= 0) return ReplayLength;
    const std::int64_t spread = std::int64_t{std::clamp(frame, 0, frames)} * ReplayLength;
    // Rounds up: 10 segments over 4 frames show 3, 5, 8, 10.
    return static_cast<std::int32_t>((spread + frames - 1) / frames);
}

}  // namespace nubiro
