/*
 * Decodes SWF fields from a single bit position shared by the bit and byte reads. Byte reads align
 * first and then go through Bits, which hands over to BitsNearEnd where eight whole bytes no
 * longer remain. A read that does not fit moves to the end, so a caller can read a group of fields
 * and test Failed() once.
 */
#include "swf/movie_read_bits.h"

#include <bit>
#include <cstring>

namespace nubiro {

std::uint32_t MovieBits::BitsNearEnd(int count) {
    // A zero-width field is 0 and does not fail, even at the very end.
    if (count <= 0) return 0;
    if (count > 32 || static_cast<std::size_t>(count) > bytes_.size() * 8 - position_) {
        failed_ = true;
        position_ = bytes_.size() * 8;
        return 0;
    }
    const std::size_t first = position_ / 8;
    std::uint64_t window = 0;
    for (std::size_t i = first; i < bytes_.size(); ++i) {
        // At most seven bytes remain here, so the shift never drops below 8.
        window |= std::uint64_t{bytes_[i]} << (56 - 8 * (i - first));
    }
    // At position 13 the left shift by 5 drops the bits before the field; for a count of 3 the
    // right shift by 61 leaves only the field.
    const auto value = static_cast<std::uint32_t>((window << (position_ % 8)) >> (64 - count));
    position_ += static_cast<std::size_t>(count);
    return value;
}

std::uint8_t MovieBits::U8() {
    Align();
    return static_cast<std::uint8_t>(Bits(8));
}

std::uint16_t MovieBits::U16() {
    // Read in its own statement, as the operands of | may be evaluated in either order.
    const std::uint16_t low = U8();
    return static_cast<std::uint16_t>(low | (U8() << 8));
}

std::uint32_t MovieBits::U32() {
    const std::uint32_t low = U16();
    return low | (static_cast<std::uint32_t>(U16()) << 16);
}

std::span<const std::uint8_t> MovieBits::Bytes(std::size_t count) {
    Align();
    if (count > BytesLeft()) {
        failed_ = true;
        position_ = bytes_.size() * 8;
        return {};
    }
    const auto taken = bytes_.subspan(position_ / 8, count);
    position_ += count * 8;
    return taken;
}

// A partly read byte does not count: at position 9 of three bytes, one is left.
std::size_t MovieBits::BytesLeft() const { return bytes_.size() - (position_ + 7) / 8; }

MovieRect ReadRect(MovieBits& bits) {
    bits.Align();
    const int n = static_cast<int>(bits.Bits(5));
    MovieRect rect;
    rect.XMin = bits.SignedBits(n);
    rect.XMax = bits.SignedBits(n);
    rect.YMin = bits.SignedBits(n);
    rect.YMax = bits.SignedBits(n);
    return rect;
}

namespace {

// A pair of 16.16 fixed-point fields preceded by their width.
void ReadFixedPair(MovieBits& bits, double& first, double& second) {
    const int n = static_cast<int>(bits.Bits(5));
    // A raw value of 98304 gives 1.5.
    first = bits.SignedBits(n) / 65536.0;
    second = bits.SignedBits(n) / 65536.0;
}

}  // namespace

MovieMatrix ReadMatrix(MovieBits& bits) {
    bits.Align();
    MovieMatrix matrix;
    if (bits.Flag()) ReadFixedPair(bits, matrix.ScaleX, matrix.ScaleY);
    if (bits.Flag()) ReadFixedPair(bits, matrix.RotateSkew0, matrix.RotateSkew1);
    const int n = static_cast<int>(bits.Bits(5));
    matrix.TranslateX = bits.SignedBits(n);
    matrix.TranslateY = bits.SignedBits(n);
    return matrix;
}

MovieColor ReadRgb(MovieBits& bits) {
    MovieColor color;
    color.R = bits.U8();
    color.G = bits.U8();
    color.B = bits.U8();
    return color;
}

MovieColor ReadRgba(MovieBits& bits) {
    MovieColor color = ReadRgb(bits);
    color.A = bits.U8();
    return color;
}

}  // namespace nubiro
