// The pace of the window's replay, "再生(P)": the seconds it spreads the drawing over, one of
// ReplayPaces, kept in the settings between runs.
#pragma once

#include <array>
#include <cstdint>

namespace nubiro {

inline constexpr std::array<std::int32_t, 3> ReplayPaces{5, 10, 30};

// The pace kept in the settings; the replay's default when none, or one not offered, is kept.
std::int32_t StoredReplayPace();

void StoreReplayPace(std::int32_t seconds);

}  // namespace nubiro
