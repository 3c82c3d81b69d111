/*
 * Pins down the two rounding helpers on halves, negatives and, for RoundHalfEven, NaN and values
 * beyond 32 bits.
 */
#include "document/rounding.h"

#include <gtest/gtest.h>

#include <limits>

namespace nubiro {
namespace {

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
    const std::vector<std::pair<double, std::int32_t>> cases = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {99.5, 100},
        {10.5, 10},
        {11.5, 12},
        {0.4, 0},
        {0.6, 1},
        {-2.6, -3},
        {1e12, 2147483647},
        {-1e12, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

// Rounding comes first and the integer division then truncates: 2.5 becomes 2, then 1; 3.5 becomes
// 4, then 2; -3 gives -1, not -2.
TEST(RoundingTest, HalfOfRoundsThenHalvesTowardZero) {
    EXPECT_EQ(HalfOf(500), 250);
    EXPECT_EQ(HalfOf(401), 200);
    EXPECT_EQ(HalfOf(-3), -1);
    EXPECT_EQ(HalfOf(2.5), 1);
    EXPECT_EQ(HalfOf(3.5), 2);
}

}  // namespace
}  // namespace nubiro
