// The movies of the tests. Two our writer must produce byte for byte: a blank 400 x 300
// document with one line style, and the same document with one segment from pixel (100, 100) to
// (150, 80); the fuzz corpus holds them as blank.swf and one_segment.swf. And movies made by hand
// for the reader and renderer: SWF fields written most significant bit first, tags with their
// headers, and a movie around them.
#pragma once

#include <cstdint>
#include <vector>

#include "support/bytes.h"
#include "swf/swf_vocabulary.h"

namespace nubiro::testing {

inline const char* const BlankMovie =
    "46 57 53 05 3C 00 00 00 70 00 0F A0 00 00 BB 80"
    " 00 0A 01 00 43 02 FF FF FF BF 00 14 00 00 00 01"
    " 00 70 00 0F A0 00 00 BB 80 00 01 14 00 00 00 00"
    " 04 00 00 85 06 02 01 00 01 00 00 00";

inline const char* const OneSegmentMovie =
    "46 57 53 05 44 00 00 00 70 00 0F A0 00 00 BB 80"
    " 00 0A 01 00 43 02 FF FF FF BF 00 1C 00 00 00 01"
    " 00 70 00 0F A0 00 00 BB 80 00 01 14 00 00 00 00"
    " 04 25 8F A0 FA 03 CD F4 67 00 00 85 06 02 01 00"
    " 01 00 00 00";

struct StyleChange {
    bool move = false;
    std::int32_t x = 0;
    std::int32_t y = 0;
    int fill0 = -1;  // -1: left as it is
    int fill1 = -1;
    int line = -1;
};

class SwfBytes {
  public:
    SwfBytes& Bits(std::int64_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            if (used_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1) bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (used_ % 8));
            ++used_;
        }
        return *this;
    }
    SwfBytes& Align() {
        used_ = bytes_.size() * 8;
        return *this;
    }
    SwfBytes& U8(std::uint32_t v) { return Align().Bits(v & 0xFF, 8); }
    SwfBytes& U16(std::uint32_t v) { return U8(v).U8(v >> 8); }
    SwfBytes& U32(std::uint32_t v) { return U16(v).U16(v >> 16); }
    SwfBytes& Append(const Bytes& more) {
        Align();
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        used_ = bytes_.size() * 8;
        return *this;
    }
    SwfBytes& Rect(std::int32_t xMin, std::int32_t xMax, std::int32_t yMin, std::int32_t yMax) {
        constexpr int n = 24;
        return Align().Bits(n, 5).Bits(xMin, n).Bits(xMax, n).Bits(yMin, n).Bits(yMax, n).Align();
    }

    // Shape records.
    SwfBytes& Change(const StyleChange& c, int fillBits, int lineBits) {
        Bits(0, 2).Bits(c.line >= 0, 1).Bits(c.fill1 >= 0, 1).Bits(c.fill0 >= 0, 1).Bits(c.move, 1);
        if (c.move) Bits(24, 5).Bits(c.x, 24).Bits(c.y, 24);
        if (c.fill0 >= 0) Bits(c.fill0, fillBits);
        if (c.fill1 >= 0) Bits(c.fill1, fillBits);
        if (c.line >= 0) Bits(c.line, lineBits);
        return *this;
    }
    // A straight edge whose deltas take bits bits each (17 reach ±65,535 twips).
    SwfBytes& Line(std::int32_t dx, std::int32_t dy, int bits = 16) {
        return Bits(0b11, 2).Bits(bits - 2, 4).Bits(1, 1).Bits(dx, bits).Bits(dy, bits);
    }
    SwfBytes& Curve(std::int32_t cdx, std::int32_t cdy, std::int32_t adx, std::int32_t ady) {
        return Bits(0b10, 2).Bits(16 - 2, 4).Bits(cdx, 16).Bits(cdy, 16).Bits(adx, 16).Bits(ady,
                                                                                            16);
    }
    SwfBytes& EndShape() { return Bits(0, 6).Align(); }

    const Bytes& bytes() const { return bytes_; }

  private:
    Bytes bytes_;
    std::size_t used_ = 0;
};

inline Bytes Tag(int code, const Bytes& body, bool longForm = false) {
    SwfBytes tag;
    if (longForm || body.size() >= 63) {
        tag.U16(code * 64 + 63).U32(static_cast<std::uint32_t>(body.size()));
    } else {
        tag.U16(code * 64 + static_cast<std::uint32_t>(body.size()));
    }
    return tag.Append(body).bytes();
}

inline Bytes PlaceObject2(int depth, int character) {
    return Tag(PlaceObject2Code,
               SwfBytes().U8(PlaceHasCharacter).U16(depth).U16(character).bytes());
}

// An uncompressed movie of the given stage (twips) and tags, ended by an End tag.
inline Bytes HandMadeMovie(std::int32_t width, std::int32_t height,
                           const std::vector<Bytes>& tags) {
    SwfBytes body;
    body.Rect(0, width, 0, height).U16(10 * 256).U16(1);
    for (const Bytes& tag : tags) body.Append(tag);
    body.U16(EndCode);
    SwfBytes movie;
    movie.U8('F').U8('W').U8('S').U8(5).U32(static_cast<std::uint32_t>(body.bytes().size() + 8));
    return movie.Append(body.bytes()).bytes();
}

}  // namespace nubiro::testing
