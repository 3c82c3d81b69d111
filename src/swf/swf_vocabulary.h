// The SWF words the movie writer and the reader share: tag codes, the tag header's long-form
// escape, the kinds of shape record, the flags of a style-change record and of PlaceObject2, and
// the width of a signed bit field.
#pragma once

#include <bit>
#include <cstdint>

namespace nubiro {

// Tag codes. A tag header is one 16-bit word, code · 64 + length; a length of LongTagLength
// means the real length follows as 32 bits.
constexpr int EndCode = 0;
constexpr int ShowFrameCode = 1;
constexpr int DefineShapeCode = 2;
constexpr int PlaceObjectCode = 4;
constexpr int RemoveObjectCode = 5;
constexpr int SetBackgroundColorCode = 9;
constexpr int DoActionCode = 12;
constexpr int DefineShape2Code = 22;
constexpr int PlaceObject2Code = 26;
constexpr int RemoveObject2Code = 28;
constexpr int DefineShape3Code = 32;
constexpr std::uint32_t LongTagLength = 0x3F;

// Actions of a DoAction tag: Stop holds the movie on its frame; the list ends with a 0.
constexpr std::uint8_t ActionStop = 0x07;
constexpr std::uint8_t ActionEnd = 0x00;

// Shape records. The first bit tells an edge (1) from a style change or the shape's end (0);
// an edge's next bit tells a straight edge (1) from a curve (0).
constexpr std::uint32_t EdgeRecord = 1;
constexpr std::uint32_t StraightEdge = 1;
constexpr std::uint32_t GeneralLine = 1;   // a straight edge with both deltas, not one axis
constexpr std::uint32_t VerticalLine = 1;  // of a straight edge with one delta: dy, not dx

// The five flags of a non-edge record; none at all is the end of the shape.
constexpr int StyleChangeFlagBits = 5;
constexpr std::uint32_t EndShapeFlags = 0;
constexpr std::uint32_t StateMoveTo = 0x01;
constexpr std::uint32_t StateFillStyle0 = 0x02;
constexpr std::uint32_t StateFillStyle1 = 0x04;
constexpr std::uint32_t StateLineStyle = 0x08;
constexpr std::uint32_t StateNewStyles = 0x10;

// A style count byte of this value in DefineShape2 and later: the count follows as 16 bits.
constexpr std::uint8_t LongStyleCount = 0xFF;

// PlaceObject2 flags.
constexpr std::uint8_t PlaceMovesDepth = 0x01;
constexpr std::uint8_t PlaceHasCharacter = 0x02;
constexpr std::uint8_t PlaceHasMatrix = 0x04;
constexpr std::uint8_t PlaceHasClipDepth = 0x40;

// Bits of a two's-complement field that holds a value of 0 or more: its binary digits and a
// sign bit; 1 for 0 or less. An unsigned field needs one bit fewer.
constexpr std::int32_t SignedBitCount(std::int64_t value) {
    if (value <= 0) return 1;
    return 1 + static_cast<std::int32_t>(std::bit_width(static_cast<std::uint64_t>(value)));
}

}  // namespace nubiro
