// The order a replay shows the drawing in: the live segments as they were drawn, spread evenly
// over the frames, so that frame k of n shows the first ⌈k · L / n⌉ of the L live segments and
// the last frame the whole drawing.
#pragma once

#include <array>
#include <cstdint>

#include "document/document.h"

namespace nubiro {

constexpr std::int32_t MinReplaySeconds = 1;
constexpr std::int32_t MaxReplaySeconds = 600;
constexpr std::int32_t DefaultReplaySeconds = 10;
constexpr std::int32_t MinReplayRate = 1;  // frames a second
constexpr std::int32_t MaxReplayRate = 60;
constexpr std::int32_t DefaultReplayRate = 12;
constexpr std::int32_t MaxReplayFrames = MaxReplaySeconds * MaxReplayRate;

// The numbers of the live segments in drawing order, those the movie draws. Filled by
// ListReplaySegments.
extern std::array<std::int32_t, MaxSegmentIndex> ReplaySegments;
extern std::int32_t ReplayLength;

void ListReplaySegments();

// How many of the ReplayLength listed segments frame `frame` of `frames` shows; 0 for frame 0.
std::int32_t ReplayShown(std::int32_t frame, std::int32_t frames);

}  // namespace nubiro
