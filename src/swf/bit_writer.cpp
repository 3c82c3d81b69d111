#include "swf/bit_writer.h"

#include <algorithm>

namespace nubiro {

std::array<std::uint8_t, BitBufferCells> BitBuffer{};
std::int32_t BitLength = 0;
std::array<std::uint32_t, MaxBitCount + 1> BitWeights{};

namespace {

// Cells at or above this index are all 0, so clearing stops here instead of sweeping the whole
// buffer, which is sized for the largest possible movie.
std::int32_t HighestWrittenCell = 0;

}  // namespace

void FillBitWeights() {
    BitWeights[0] = 0;
    for (std::int32_t k = 1; k <= MaxBitCount; ++k) BitWeights[k] = std::uint32_t{1} << (k - 1);
}

void WriteBits(std::int32_t value, std::int32_t count) {
    if (count <= 0 || count > MaxBitCount) return;
    if (BitLength < 0 || BitLength > BitBufferCells - count) return;
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::int32_t pos = 1; pos <= count; ++pos) {
        if ((BitWeights[count - pos + 1] & bits) != 0) BitBuffer[BitLength] = 1;
        ++BitLength;
    }
    HighestWrittenCell = std::max(HighestWrittenCell, BitLength);
}

std::int32_t SignedBitCount(std::int32_t value) {
    std::int32_t n = 1;
    std::int64_t w = 1;
    while (value / w > 0) {
        w *= 2;
        ++n;
    }
    return n;
}

std::int32_t PackBits(std::span<std::uint8_t> destination, std::int32_t offset,
                      std::int32_t lastBit) {
    if (offset < 0) return 0;
    std::int32_t written = 0;
    for (std::int64_t p = 0; p <= lastBit; p += 8) {
        const std::int64_t target = offset + p / 8;
        if (target >= static_cast<std::int64_t>(destination.size())) break;
        if (p + 8 > BitBufferCells) break;
        std::uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit)
            byte = static_cast<std::uint8_t>((byte << 1) | BitBuffer[p + bit]);
        destination[target] = byte;
        ++written;
    }
    return written;
}

void ClearBits() {
    std::fill(BitBuffer.begin(), BitBuffer.begin() + HighestWrittenCell, std::uint8_t{0});
    HighestWrittenCell = 0;
}

}  // namespace nubiro
