#include "swf/bit_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace nubiro {

std::array<std::uint8_t, BitBufferCells> BitBuffer{};
std::int32_t BitLength = 0;

namespace {

// Cells are moved eight at a time as words, which puts cell i in byte i of a word.
static_assert(std::endian::native == std::endian::little);

// The eight cells of each byte value, most significant bit in the lowest cell, as one word.
constexpr std::array<std::uint64_t, 256> CellsOfByte = [] {
    std::array<std::uint64_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (((byte >> (7 - bit)) & 1U) != 0) table[byte] |= std::uint64_t{1} << (8 * bit);
        }
    }
    return table;
}();

// Cells at or above this index are all 0, so clearing stops here instead of sweeping the whole
// buffer, which is sized for the largest possible movie.
std::int32_t HighestWrittenCell = 0;

}  // namespace

BitCells GlobalBitCells() { return {BitBuffer, BitLength, HighestWrittenCell}; }

void WriteBits(BitCells bits, std::int32_t value, std::int32_t count) {
    if (count <= 0 || count > MaxBitCount) return;
    const std::int32_t cellsTouched = (count + 7) / 8 * 8;
    const auto size = static_cast<std::int64_t>(bits.Cells.size());
    if (bits.Length < 0 || bits.Length > size - cellsTouched) return;
    // The field's bits, left-aligned in a word, are laid out eight cells at a time. Cells past
    // the field get 0s, which they hold already.
    std::uint64_t aligned = std::uint64_t{static_cast<std::uint32_t>(value)} << (64 - count);
    std::uint8_t* cell = bits.Cells.data() + bits.Length;
    for (std::int32_t done = 0; done < count; done += 8) {
        std::memcpy(cell + done, &CellsOfByte[aligned >> 56], 8);
        aligned <<= 8;
    }
    bits.Length += count;
    bits.HighestWritten = std::max(bits.HighestWritten, bits.Length);
}

void WriteBits(std::int32_t value, std::int32_t count) {
    WriteBits(GlobalBitCells(), value, count);
}

std::int32_t PackBits(BitCells bits, std::span<std::uint8_t> destination, std::int32_t offset,
                      std::int32_t lastBit) {
    const auto size = static_cast<std::int64_t>(bits.Cells.size());
    if (offset < 0) return 0;
    std::int32_t written = 0;
    for (std::int64_t p = 0; p <= lastBit; p += 8) {
        const std::int64_t target = offset + p / 8;
        if (target >= static_cast<std::int64_t>(destination.size())) break;
        if (p + 8 > size) break;
        // Eight cells of 0 or 1 read as one word; the multiplication gathers them into one byte,
        // the lowest cell on top.
        std::uint64_t cells = 0;
        std::memcpy(&cells, bits.Cells.data() + p, sizeof cells);
        destination[target] = static_cast<std::uint8_t>((cells * 0x8040201008040201ULL) >> 56);
        ++written;
    }
    return written;
}

std::int32_t PackBits(std::span<std::uint8_t> destination, std::int32_t offset,
                      std::int32_t lastBit) {
    return PackBits(GlobalBitCells(), destination, offset, lastBit);
}

void ClearBits(BitCells bits) {
    std::fill_n(bits.Cells.begin(), bits.HighestWritten, std::uint8_t{0});
    bits.HighestWritten = 0;
}

void ClearBits() { ClearBits(GlobalBitCells()); }

}  // namespace nubiro
