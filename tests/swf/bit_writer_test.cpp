/*
 * Checks the bit writer through the globals it works on: BitBuffer holds one bit per cell and
 * BitLength counts the bits written. WriteBits appends cells, SignedBitCount picks a field's
 * width, and PackBits turns cells into bytes. That state outlives a test, so the fixture clears
 * it, and a test that needs a second clean start calls SetUp again.
 */
#include "swf/bit_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nubiro {
namespace {

class BitWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearBits();
        // ClearBits leaves the length alone, so it has to be reset here for writing to start at
        // cell zero.
        BitLength = 0;
    }
    void TearDown() override { ClearBits(); }

    static std::string Cells(std::int32_t from, std::int32_t to) {
        std::string cells;
        for (std::int32_t i = from; i < to; ++i) cells += static_cast<char>('0' + BitBuffer[i]);
        return cells;
    }
};

struct WriteCase {
    std::int32_t value;
    std::int32_t count;
    std::string cells;
};

TEST_F(BitWriterTest, WritesTheLowBitsMostSignificantFirst) {
    const std::vector<WriteCase> cases = {
        {14, 5, "01110"},
        {-400, 11, "11001110000"},
        {0, 14, "00000000000000"},
        {65536, 17, "10000000000000000"},
        {20, 3, "100"},
        {7, 0, ""},
        {-1, 32, std::string(32, '1')},
    };
    for (const auto& c : cases) {
        SetUp();
        WriteBits(c.value, c.count);
        EXPECT_EQ(BitLength, c.count) << c.value;
        // The extra cell shows that nothing was written past the count. Only the low bits are
        // kept: 20 is 10100, so three bits give 100, and -400 in 11 bits is 2048 - 400 = 1648.
        EXPECT_EQ(Cells(0, c.count + 1), c.cells + "0") << c.value << " in " << c.count;
    }
}

TEST_F(BitWriterTest, CountsOutsideTheWeightTableWriteNothing) {
    WriteBits(-1, 33);
    WriteBits(-1, -3);
    EXPECT_EQ(BitLength, 0);
    EXPECT_EQ(Cells(0, 40), std::string(40, '0'));
}

TEST_F(BitWriterTest, SignedBitCountHoldsTheValueAndASignBit) {
    const std::vector<std::pair<std::int64_t, std::int32_t>> cases = {
        {0, 1},
        {1, 2},
        {2, 3},
        {3, 3},
        {4, 4},
        {7, 4},
        {8, 5},
        {15, 5},
        {6000, 14},
        {8000, 14},
        {20000, 16},
        {32767, 16},
        {65535, 17},
        {-5, 1},
        {1 << 30, 32},
        {2147483647, 32},
        {std::int64_t{1} << 40, 42},
    };
    // A positive value takes its own bits plus one for the sign: 6000 needs 13, so 14. Zero and
    // the negative value give 1.
    for (const auto& [value, bits] : cases) EXPECT_EQ(SignedBitCount(value), bits) << value;
}

TEST_F(BitWriterTest, PacksEightCellsToAByteFromCellZero) {
    WriteBits(14, 5);
    std::vector<std::uint8_t> bytes(4, 0xEE);
    // The second argument is the first byte to fill and the third the last cell to pack. Cells
    // 01110 are padded with zeros to 01110000, which is 0x70.
    EXPECT_EQ(PackBits(bytes, 1, 4), 1);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xEE, 0x70, 0xEE, 0xEE}));
    EXPECT_EQ(BitLength, 5);  // packing changes neither the length nor the cells
    EXPECT_EQ(Cells(0, 5), "01110");
}

TEST_F(BitWriterTest, PackedLengthFollowsTheLastBit) {
    std::vector<std::uint8_t> bytes(16, 0xEE);
    WriteBits(-1, 32);
    WriteBits(-1, 29);  // 61 bits
    EXPECT_EQ(PackBits(bytes, 0, BitLength - 1), 8);
    EXPECT_EQ(bytes[7], 0xF8);
    SetUp();
    WriteBits(-1, 32);
    WriteBits(-1, 18);  // 50 bits; the end record's six zero bits make a whole zero byte more
    // The last cell asked for is 56, which falls in the eighth byte: 56 / 8 + 1 = 8.
    EXPECT_EQ(PackBits(bytes, 0, BitLength + 6), 8);
    EXPECT_EQ(bytes[7], 0x00);
    EXPECT_EQ(PackBits(bytes, 0, -1), 0);
}

TEST_F(BitWriterTest, PackingStopsAtTheEndOfTheDestination) {
    WriteBits(-1, 32);
    std::vector<std::uint8_t> bytes(2, 0);
    // Cells 0 to 31 need four bytes, but from offset 1 only one is left.
    EXPECT_EQ(PackBits(bytes, 1, 31), 1);
    EXPECT_EQ(bytes[1], 0xFF);
}

TEST_F(BitWriterTest, ClearBitsZeroesTheCellsAndKeepsTheLength) {
    WriteBits(-1, 20);
    ClearBits();
    EXPECT_EQ(BitLength, 20);
    EXPECT_EQ(Cells(0, 20), std::string(20, '0'));
}

}  // namespace
}  // namespace nubiro
