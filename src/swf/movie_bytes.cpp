/*
 * Writes the building blocks of an SWF movie: its header, tag headers, line styles and the records
 * that draw segments. Whole bytes are appended to a MovieBytes at its length, while shape records
 * go to a bit sink as fields of varying width. WriteMovieStart has to come first, since it resets
 * the length and stores the stage rectangle that WriteShapeBounds copies later.
 */
#include "swf/movie_bytes.h"

#include <algorithm>
#include <cstdlib>

#include "document/document.h"
#include "document/movie_reach.h"
#include "document/rounding.h"
#include "swf/bit_writer.h"
#include "swf/movie_writer.h"
#include "swf/swf_vocabulary.h"

namespace nubiro {

namespace {

constexpr std::int32_t MaxShortStyleCount = LongStyleCount - 1;

template <class Bits>
void WriteEdge(Bits& bits, std::int32_t dx, std::int32_t dy) {
    // At least 2, or n - 2 would go negative for a tiny edge. Its four bits hold up to 15, so n
    // may not pass 17, or it would spill into the flags above.
    const std::int32_t n = std::max(2, SignedBitCount(std::max(std::abs(dx), std::abs(dy))));
    // The edge's kind, NumBits − 2 in four bits, and a line with both deltas.
    WriteBits(
        bits,
        static_cast<std::int32_t>(EdgeRecord << 6 | StraightEdge << 5 | GeneralLine) | (n - 2) << 1,
        7);
    WriteBits(bits, dx, n);
    WriteBits(bits, dy, n);
}

template <class Bits>
void SegmentEdges(Bits& bits, std::int64_t dx, std::int64_t dy) {
    const std::int64_t longest = std::max(std::llabs(dx), std::llabs(dy));
    if (longest <= MaxEdgeDelta) {
        WriteEdge(bits, static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy));
        return;
    }
    // Rounded up, so that no piece is longer than the limit. Each piece is the difference of two
    // running totals, so the pieces add up to exactly dx and dy: with a limit of 10, a dx of 25
    // would go out as 8, 8 and 9.
    const std::int64_t edges = (longest + MaxEdgeDelta - 1) / MaxEdgeDelta;
    for (std::int64_t i = 0; i < edges; ++i) {
        WriteEdge(bits, static_cast<std::int32_t>((i + 1) * dx / edges - i * dx / edges),
                  static_cast<std::int32_t>((i + 1) * dy / edges - i * dy / edges));
    }
}

template <class Bits>
void SegmentRecords(Bits& bits, const Segment& segment, std::int32_t lineStyle,
                    std::int32_t lineBits) {
    const auto [x, y, dx, dy, unused] = ClampedSegment(segment);
    // One width serves both coordinates, and it is itself written in five bits, so it must stay
    // below 32.
    const std::int32_t m = SignedBitCount(std::max(std::abs(x), std::abs(y)));
    // A style change (its leading 0 bit included) that moves the pen and sets the line style.
    WriteBits(bits, static_cast<std::int32_t>((StateLineStyle | StateMoveTo) << 5) | m,
              1 + StyleChangeFlagBits + 5);
    WriteBits(bits, x, m);
    WriteBits(bits, y, m);
    // lineBits must be the index width the shape has declared, or a reader loses its place in all
    // that follows.
    WriteBits(bits, lineStyle, lineBits);
    SegmentEdges(bits, dx, dy);
}

}  // namespace

// Leaves four bytes for the tag's length without writing them and returns their offset, for the
// caller to fill in once the body's size is known.
std::int32_t MovieBytes::LongTagHeader(int code) {
    U16(code << 6 | static_cast<std::int32_t>(LongTagLength));
    const std::int32_t lengthOffset = length;
    length += 4;
    return lengthOffset;
}

// The spans look into the global style tables without copying, so later changes to the styles show
// through.
MovieSource TableStage() {
    const auto styles = static_cast<std::size_t>(MovieStyleCount());
    return {CanvasWidth,
            CanvasHeight,
            std::span<const std::uint8_t>(StyleWidth.data(), styles),
            std::span<const std::int32_t>(StyleColor.data(), styles),
            {}};
}

void WriteMovieStart(MovieBytes& out, const MovieSource& source, BitCells bits,
                     std::int32_t frameRate, std::int32_t frameCount) {
    out.length = 0;
    for (int byte : {0x46, 0x57, 0x53, 0x05}) out.Byte(byte);  // "FWS", version 5
    const std::int32_t wide = source.CanvasWidth * TwipsPerPixel;
    const std::int32_t high = source.CanvasHeight * TwipsPerPixel;
    bits.Length = 0;
    const std::int32_t nbits =
        SignedBitCount(source.CanvasWidth >= source.CanvasHeight ? wide : high);
    WriteBits(bits, nbits, 5);
    WriteBits(bits, 0, nbits);
    WriteBits(bits, wide, nbits);
    WriteBits(bits, 0, nbits);
    WriteBits(bits, high, nbits);
    // Bytes 4 to 7 are the file length's place and are not written here; the rectangle follows at
    // byte 8.
    PackBits(bits, out.buffer, 8, bits.Length - 1);
    // Rounds up to whole bytes: the length is 5 + 4 · nbits, always odd, so it never fills its
    // last byte. With nbits 15 it is 65 bits, and 8.625 rounds to 9.
    out.rectBytes = RoundHalfEven(bits.Length / 8.0 + 0.5);
    ClearBits(bits);
    out.length = 8 + out.rectBytes;
    out.U16(frameRate * 256);  // 8.8 fixed point
    out.U16(frameCount);
    out.TagHeader(SetBackgroundColorCode, 3);
    for (int channel = 0; channel < 3; ++channel) out.Byte(0xFF);  // white
}

// Every shape takes the whole stage as its bounds, reusing the packed rectangle at byte 8.
void WriteShapeBounds(MovieBytes& out) {
    std::copy_n(out.buffer.begin() + 8, out.rectBytes, out.buffer.begin() + out.length);
    out.length += out.rectBytes;
}

// Must switch at the same count as WriteLineStyleCount, because a DefineShape tag has no long form
// of the count.
int ShapeCodeFor(std::int32_t styleCount) {
    return styleCount > MaxShortStyleCount ? DefineShape2Code : DefineShapeCode;
}

void WriteLineStyleCount(MovieBytes& out, std::int32_t styleCount) {
    if (styleCount > MaxShortStyleCount) {
        out.Byte(LongStyleCount);
        out.U16(styleCount);
    } else {
        out.Byte(styleCount);
    }
}

void WriteLineStyle(MovieBytes& out, const MovieSource& source, std::int32_t styleIndex) {
    out.U16(source.StyleWidth[styleIndex] * TwipsPerPixel);
    const auto colour = static_cast<std::uint32_t>(source.StyleColor[styleIndex]);
    // The lowest byte goes first, as SWF's red: 0x336699 is written as 99, 66, 33.
    out.Byte(colour & 0xFF);
    out.Byte((colour >> 8) & 0xFF);
    out.Byte((colour >> 16) & 0xFF);
}

// The BitCells come by value but hold references to their counts, so the caller's length advances.
void WriteSegmentRecords(BitCells bits, const Segment& segment, std::int32_t lineStyle,
                         std::int32_t lineBits) {
    SegmentRecords(bits, segment, lineStyle, lineBits);
}

void WriteSegmentRecords(PackedBits& bits, const Segment& segment, std::int32_t lineStyle,
                         std::int32_t lineBits) {
    SegmentRecords(bits, segment, lineStyle, lineBits);
}

}  // namespace nubiro
