// Reading SWF fields from a byte range: bit fields most significant bit first, and little-endian
// byte-aligned integers. A read past the end gives 0 and marks the reader failed; the caller
// checks Failed() where it must stop.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "swf/movie_reader.h"

namespace nubiro {

class MovieBits {
  public:
    explicit MovieBits(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Unsigned field of 0 to 32 bits. Inline, as shapes read several fields an edge: the usual
    // field, lying in eight whole bytes of the data, is one load.
    std::uint32_t Bits(int count) {
        const std::size_t first = position_ / 8;
        if (count > 0 && count <= 32 && first + 8 <= bytes_.size()) {
            std::uint64_t window = 0;
            std::memcpy(&window, bytes_.data() + first, 8);
            if constexpr (std::endian::native == std::endian::little) {
                window = __builtin_bswap64(window);
            }
            const auto value =
                static_cast<std::uint32_t>((window << (position_ % 8)) >> (64 - count));
            position_ += static_cast<std::size_t>(count);
            return value;
        }
        return BitsNearEnd(count);
    }
    std::int32_t SignedBits(int count) {
        const std::uint32_t value = Bits(count);
        if (count <= 0 || count >= 32) return static_cast<std::int32_t>(value);
        const std::uint32_t sign = std::uint32_t{1} << (count - 1);
        return static_cast<std::int32_t>((value ^ sign) - sign);
    }
    bool Flag() { return Bits(1) != 0; }

    // The next bits from the current one as the top of a word, at least PeekBits of them; false
    // near the end, where Bits must be used. Skip then passes over those taken from it.
    static constexpr int PeekBits = 57;
    bool Peek(std::uint64_t& window) const {
        const std::size_t first = position_ / 8;
        if (first + 8 > bytes_.size()) return false;
        std::memcpy(&window, bytes_.data() + first, 8);
        if constexpr (std::endian::native == std::endian::little) {
            window = __builtin_bswap64(window);
        }
        window <<= position_ % 8;
        return true;
    }
    void Skip(int count) { position_ += static_cast<std::size_t>(count); }

    // Byte-aligned reads start at the next whole byte.
    void Align() { position_ = (position_ + 7) / 8 * 8; }
    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    // The next count whole bytes; empty, and failed, when fewer are left.
    std::span<const std::uint8_t> Bytes(std::size_t count);

    std::size_t BytesLeft() const;
    bool Failed() const { return failed_; }

  private:
    std::uint32_t BitsNearEnd(int count);  // within the last eight bytes, or past the end

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;  // in bits
    bool failed_ = false;
};

MovieRect ReadRect(MovieBits& bits);
MovieMatrix ReadMatrix(MovieBits& bits);
MovieColor ReadRgb(MovieBits& bits);
MovieColor ReadRgba(MovieBits& bits);

}  // namespace nubiro
