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

    std::uint32_t Bits(int count);  // unsigned field of 0 to 32 bits
    std::int32_t SignedBits(int count);
    bool Flag() { return Bits(1) != 0; }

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
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;  // in bits
    bool failed_ = false;
};

MovieRect ReadRect(MovieBits& bits);
MovieMatrix ReadMatrix(MovieBits& bits);
MovieColor ReadRgb(MovieBits& bits);
MovieColor ReadRgba(MovieBits& bits);

}  // namespace nubiro
