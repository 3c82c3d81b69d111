// Float-to-integer conversions used wherever a pointer position or a typed number is stored.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace nubiro {

// Nearest integer, halves to the even neighbour, saturated to the 32-bit range (NaN gives 0).
inline std::int32_t RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);  // the default FE_TONEAREST mode is ties-to-even
    if (rounded <= std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (rounded >= std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(rounded);
}

// a \ 2 of the layout rules: round a, then halve toward zero.
inline std::int32_t HalfOf(double value) { return RoundHalfEven(value) / 2; }

}  // namespace nubiro
