// The replay of the drawing as an animated SWF 5 movie: the one-frame movie's header,
// background and line styles, then one frame after another, each adding shapes that hold the
// segments the replay order brings in that frame; the last frame stops, so that players hold
// the finished drawing. Every frame is the picture of the one-frame movie of its segments: the
// shapes are stacked as the one-frame movie stacks its line styles, lower styles under higher.
#pragma once

#include <cstdint>
#include <vector>

namespace nubiro {

// Shapes a replay holds at most: their ids and depths are 16-bit. A replay that would need more
// gives each frame one shape of all its styles, stacked in the order drawn.
constexpr std::int32_t MaxReplayShapes = 65535;

// Lays out the replay of the current document, `seconds` long at `rate` frames a second (both
// within the replay's limits), in movie, replacing what it held.
void BuildReplayMovie(std::vector<std::uint8_t>& movie, std::int32_t seconds, std::int32_t rate);

}  // namespace nubiro
