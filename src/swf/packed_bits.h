// Bit fields appended straight into bytes, most significant bit first: the bytes PackBits makes
// of the same fields laid out in cells, without a byte for every bit. Movies built off the
// window's thread write their shape records this way; it is several times faster.
#pragma once

#include <cstdint>
#include <span>

#include "swf/bit_writer.h"

namespace nubiro {

class PackedBits {
  public:
    explicit PackedBits(std::span<std::uint8_t> bytes) : bytes_(bytes) {}

    // As WriteBits: the low count bits of value (two's complement); counts outside
    // 0..MaxBitCount, and bits that would fall beyond the bytes, write nothing.
    void Write(std::int32_t value, std::int32_t count) {
        if (count <= 0 || count > MaxBitCount) return;
        if (length_ > static_cast<std::int64_t>(bytes_.size()) * 8 - count) return;
        if (pending_ > 32) Drain();
        const std::uint64_t field = std::uint64_t{static_cast<std::uint32_t>(value)}
                                    << (64 - count);
        held_ |= field >> pending_;
        pending_ += count;
        length_ += count;
    }

    // Bits written so far.
    std::int64_t Length() const { return length_; }

    // The bytes PackBits writes up to lastBit, at or past the last bit written: every byte from
    // the first to the one that holds lastBit, 0 past the fields. Returns their count.
    std::int32_t Finish(std::int64_t lastBit);

  private:
    // The 32 oldest bits held go out as four bytes.
    void Drain() {
        std::uint8_t* out = bytes_.data() + stored_;
        for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(held_ >> (56 - 8 * k));
        stored_ += 4;
        held_ <<= 32;
        pending_ -= 32;
    }

    std::span<std::uint8_t> bytes_;
    std::int64_t length_ = 0;
    std::int64_t stored_ = 0;   // bytes already written out
    std::uint64_t held_ = 0;    // bits not yet written out, the oldest at the top
    std::int32_t pending_ = 0;  // how many
};

inline void WriteBits(PackedBits& bits, std::int32_t value, std::int32_t count) {
    bits.Write(value, count);
}

}  // namespace nubiro
