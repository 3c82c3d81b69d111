// SWF bit fields: bits are appended one per cell to BitBuffer, most significant first, then
// packed eight cells to a byte, the lowest cell becoming the byte's top bit.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "swf/movie_capacity.h"

namespace nubiro {

constexpr std::int32_t MaxBitCount = 32;  // widest field WriteBits takes

// A buffer of bit cells with the count of cells in use and the highest cell ever written, so
// that clearing stops there. The functions below work on the global buffer; the ones taking
// cells work on any buffer, so that a movie can be built off the window's thread too.
struct BitCells {
    std::span<std::uint8_t> Cells;
    std::int32_t& Length;
    std::int32_t& HighestWritten;
};

extern std::array<std::uint8_t, BitBufferCells> BitBuffer;
extern std::int32_t BitLength;

// The global buffer as cells.
BitCells GlobalBitCells();

void WriteBits(BitCells bits, std::int32_t value, std::int32_t count);
std::int32_t PackBits(BitCells bits, std::span<std::uint8_t> destination, std::int32_t offset,
                      std::int32_t lastBit);
void ClearBits(BitCells bits);

// Appends the low `count` bits of `value` (two's complement), most significant first. Counts
// outside 0..MaxBitCount, and bits that would fall beyond the buffer, write nothing.
void WriteBits(std::int32_t value, std::int32_t count);

// Packs cells from cell 0 into destination[offset …], one byte per bit position 0, 8, … up to
// and including lastBit. Returns the number of bytes written; stops at the destination's end.
std::int32_t PackBits(std::span<std::uint8_t> destination, std::int32_t offset,
                      std::int32_t lastBit);

// Sets every cell back to 0. BitLength does not change.
void ClearBits();

}  // namespace nubiro
