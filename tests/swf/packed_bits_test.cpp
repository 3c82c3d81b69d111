// Fields packed as they are written give the bytes the bit cells pack to.
#include "swf/packed_bits.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace nubiro {
namespace {

using Fields = std::vector<std::pair<std::int32_t, std::int32_t>>;  // value, count

// The bytes of fields through the cells and PackBits, and through PackedBits, each into a
// destination of size bytes filled with 0xEE, up to lastBit past the fields' end.
std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>> BothWays(const Fields& fields,
                                                                         std::size_t size,
                                                                         std::int32_t past) {
    std::vector<std::uint8_t> cells(8 * size + 64, 0);
    std::int32_t length = 0;
    std::int32_t highest = 0;
    const BitCells bits{cells, length, highest};
    std::vector<std::uint8_t> viaCells(size, 0xEE);
    std::vector<std::uint8_t> packed(size, 0xEE);
    PackedBits direct(packed);
    for (const auto& [value, count] : fields) {
        WriteBits(bits, value, count);
        direct.Write(value, count);
    }
    EXPECT_EQ(direct.Length(), length);
    EXPECT_EQ(direct.Finish(direct.Length() + past), PackBits(bits, viaCells, 0, length + past));
    return {viaCells, packed};
}

TEST(PackedBits, GiveTheBytesOfTheCells) {
    const std::vector<std::pair<const char*, Fields>> cases = {
        {"none", {}},
        {"one field", {{14, 5}}},
        {"negative", {{-400, 11}}},
        {"widest", {{-1, 32}, {0x12345678, 32}, {-2, 32}}},
        {"counts outside write nothing", {{-1, 33}, {-1, 0}, {5, -3}, {3, 2}}},
        {"a byte's end", {{-1, 8}, {0, 8}, {255, 8}}},
        {"four bytes' end", {{-1, 31}, {0, 1}, {-1, 32}, {1, 1}}},
    };
    for (const auto& [name, fields] : cases) {
        for (const std::int32_t past : {-1, 0, 6}) {
            const auto [viaCells, packed] = BothWays(fields, 32, past);
            EXPECT_EQ(packed, viaCells) << name << ", " << past;
        }
    }
}

TEST(PackedBits, GiveTheBytesOfTheCellsForManyFields) {
    std::mt19937 random(5);
    Fields fields;
    for (int k = 0; k < 5000; ++k) {
        const std::int32_t count = std::uniform_int_distribution<std::int32_t>(0, 32)(random);
        fields.emplace_back(static_cast<std::int32_t>(random()), count);
    }
    const auto [viaCells, packed] = BothWays(fields, fields.size() * 4, 6);
    EXPECT_EQ(packed, viaCells);
}

TEST(PackedBits, FieldsBeyondTheBytesWriteNothing) {
    std::vector<std::uint8_t> bytes(3, 0);
    PackedBits bits(bytes);
    bits.Write(-1, 20);
    bits.Write(-1, 5);  // one bit too many
    bits.Write(-1, 4);
    EXPECT_EQ(bits.Length(), 24);
    EXPECT_EQ(bits.Finish(bits.Length() + 6), 3);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF}));
}

}  // namespace
}  // namespace nubiro
