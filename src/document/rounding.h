// Float-to-integer conversions used wherever a pointer position or a typed number is stored.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace nubiro {

// Nearest integer, halves to the even neighbour, saturated to the 32-bit range (NaN gives 0).
inline std::int32_t RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    // The default FE_TONEAREST mode is ties-to-even. rint rounds as nearbyint does and is worked
    // out inline, where nearbyint is a call that saves and restores the floating-point state: a
    // pointer move rounds several times.
    const double rounded = std::rint(value);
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
