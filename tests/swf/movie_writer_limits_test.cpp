// The movie stays a correct file beyond the limits of the short layout: many styles, long
// shapes, wide lines and start points left of or above the canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "support/fresh_program.h"
#include "swf/movie_writer.h"

namespace nubiro {
namespace {

class MovieLimitsTest : public ::testing::Test {
  protected:
    void SetUp() override { testing::StartFreshProgram(); }

    static std::uint32_t U32At(std::int32_t offset) {
        return MovieBuffer[offset] | MovieBuffer[offset + 1] << 8 | MovieBuffer[offset + 2] << 16 |
               static_cast<std::uint32_t>(MovieBuffer[offset + 3]) << 24;
    }

    static void AddStyles(std::int32_t count) {
        for (std::int32_t i = 1; i < count; ++i) {
            StyleWidth[i] = 1;
            StyleColor[i] = i;
        }
        StyleTop = count - 1;
    }
};

constexpr std::int32_t R = 8;  // rectangle bytes of a 400 x 300 canvas

TEST_F(MovieLimitsTest, LineBitsGrowWithTheHighestStyleNumber) {
    const std::vector<std::pair<std::int32_t, int>> cases = {{1, 4}, {15, 4}, {16, 5}, {254, 8}};
    for (const auto& [styles, lineBits] : cases) {
        AddStyles(styles);
        BuildMovie();
        EXPECT_EQ(MovieBuffer[17 + R], 0xBF) << styles;  // DefineShape, long form
        EXPECT_EQ(MovieBuffer[18 + R], 0x00) << styles;
        EXPECT_EQ(MovieBuffer[26 + 2 * R], styles);
        EXPECT_EQ(MovieBuffer[27 + 2 * R + 5 * styles], lineBits) << styles;
    }
}

// 255 in the one-byte count would be the escape that says an extended count follows.
TEST_F(MovieLimitsTest, MoreThan254StylesUseTheExtendedCount) {
    const std::vector<std::pair<std::int32_t, int>> cases = {{255, 8}, {256, 9}, {1001, 10}};
    for (const auto& [styles, lineBits] : cases) {
        AddStyles(styles);
        Segments[1] = {0, 0, 20, 0, styles};
        SegmentCount = 2;
        BuildMovie();
        EXPECT_EQ(MovieBuffer[17 + R], 0xBF) << styles;  // DefineShape2 (22 × 64 + 63 = 0x05BF)
        EXPECT_EQ(MovieBuffer[18 + R], 0x05) << styles;
        EXPECT_EQ(MovieBuffer[26 + 2 * R], 0xFF) << styles;
        EXPECT_EQ(MovieBuffer[27 + 2 * R] | MovieBuffer[28 + 2 * R] << 8, styles);
        EXPECT_EQ(MovieBuffer[29 + 2 * R + 5 * styles], lineBits) << styles;
        EXPECT_EQ(U32At(4), static_cast<std::uint32_t>(MovieLength)) << styles;
    }
    const std::int32_t flags = 29 + 2 * R + 5 * 1001;
    // Style change record: 001001, M = 1 (00001), X = 0, Y = 0, then style 1001 in ten bits;
    // 23 bits in three bytes.
    const std::uint32_t bits =
        MovieBuffer[flags + 1] << 16 | MovieBuffer[flags + 2] << 8 | MovieBuffer[flags + 3];
    EXPECT_EQ(bits >> 1, 0b001001'00001'0'0'1111101001u);
}

TEST_F(MovieLimitsTest, LongShapesWriteTheFullLength) {
    for (std::int32_t k = 1; k <= 12000; ++k) Segments[k] = {20000, 20000, 1000, -400, 1};
    SegmentCount = 12001;
    BuildMovie();
    const std::uint32_t length = U32At(19 + R);
    EXPECT_GT(length, 65535u);
    EXPECT_EQ(length, static_cast<std::uint32_t>(MovieLength - 9 - (23 + R)));
    EXPECT_EQ(U32At(4), static_cast<std::uint32_t>(MovieLength));
}

TEST_F(MovieLimitsTest, WidthsAreSixteenBitTwips) {
    StyleWidth[0] = 13;
    StyleTop = 1;
    StyleWidth[1] = 255;
    BuildMovie();
    EXPECT_EQ(MovieBuffer[27 + 2 * R] | MovieBuffer[28 + 2 * R] << 8, 260);
    EXPECT_EQ(MovieBuffer[32 + 2 * R] | MovieBuffer[33 + 2 * R] << 8, 5100);
}

TEST_F(MovieLimitsTest, StartPointsLeftOfTheCanvasKeepTheirSign) {
    Segments[1] = {-4, 3, 0, 0, 1};
    SegmentCount = 2;
    BuildMovie();
    // 001001, M = 4 (00100), X = −4 (1100), Y = 3 (0011), style 1 (0001), then the edge.
    const std::int32_t area = 28 + 2 * R + 5;
    const std::uint32_t bits =
        MovieBuffer[area] << 16 | MovieBuffer[area + 1] << 8 | MovieBuffer[area + 2];
    EXPECT_EQ(bits >> 1, 0b001001'00100'1100'0011'0001u);
}

}  // namespace
}  // namespace nubiro
