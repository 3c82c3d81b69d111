#include "swf/movie_writer.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "document/document.h"
#include "document/movie_reach.h"
#include "document/rounding.h"
#include "document/session.h"
#include "files/app_folder.h"
#include "files/atomic_file.h"
#include "swf/bit_writer.h"
#include "swf/swf_vocabulary.h"

namespace nubiro {

std::array<std::uint8_t, MovieBufferBytes> MovieBuffer{};
std::int32_t MovieLength = 0;
std::int32_t RectBytes = 0;

namespace {

constexpr std::int32_t MaxShortStyleCount = LongStyleCount - 1;
constexpr std::int32_t MinLineBits = 4;
constexpr std::int32_t ShapeId = 1;

void PutByte(std::uint32_t value) { MovieBuffer[MovieLength++] = static_cast<std::uint8_t>(value); }

void PutU16(std::int32_t value) {
    PutByte(value & 0xFF);
    PutByte((value >> 8) & 0xFF);
}

void PutU32At(std::int32_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        MovieBuffer[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A tag header with the length in its own word; lengths of LongTagLength or more take
// PutLongTagHeader.
void PutTagHeader(int code, std::int32_t length) { PutU16(code << 6 | length); }

// A tag header whose 32-bit length follows; returns where that length goes.
std::int32_t PutLongTagHeader(int code) {
    PutU16(code << 6 | static_cast<std::int32_t>(LongTagLength));
    const std::int32_t lengthOffset = MovieLength;
    MovieLength += 4;
    return lengthOffset;
}

void WriteFrameRect() {
    const std::int32_t wide = CanvasWidth * TwipsPerPixel;
    const std::int32_t high = CanvasHeight * TwipsPerPixel;
    BitLength = 0;
    const std::int32_t nbits = SignedBitCount(CanvasWidth >= CanvasHeight ? wide : high);
    WriteBits(nbits, 5);
    WriteBits(0, nbits);
    WriteBits(wide, nbits);
    WriteBits(0, nbits);
    WriteBits(high, nbits);
    PackBits(MovieBuffer, 8, BitLength - 1);
    RectBytes = RoundHalfEven(BitLength / 8.0 + 0.5);
    ClearBits();
    MovieLength = 8 + RectBytes;
}

void WriteLineStyles(std::int32_t styleCount) {
    if (styleCount > MaxShortStyleCount) {
        PutByte(LongStyleCount);
        PutU16(styleCount);
    } else {
        PutByte(styleCount);
    }
    for (std::int32_t i = 0; i < styleCount; ++i) {
        PutU16(StyleWidth[i] * TwipsPerPixel);
        const auto colour = static_cast<std::uint32_t>(StyleColor[i]);
        PutByte(colour & 0xFF);
        PutByte((colour >> 8) & 0xFF);
        PutByte((colour >> 16) & 0xFF);
    }
}

void WriteEdge(std::int32_t dx, std::int32_t dy) {
    const std::int32_t n = std::max(2, SignedBitCount(std::max(std::abs(dx), std::abs(dy))));
    // The edge's kind, NumBits − 2 in four bits, and a line with both deltas.
    WriteBits(
        static_cast<std::int32_t>(EdgeRecord << 6 | StraightEdge << 5 | GeneralLine) | (n - 2) << 1,
        7);
    WriteBits(dx, n);
    WriteBits(dy, n);
}

void WriteSegmentRecords(const Segment& segment, std::int32_t lineBits) {
    const auto [x, y, dx32, dy32, style] = ClampedSegment(segment);
    const std::int64_t dx = dx32;
    const std::int64_t dy = dy32;
    const std::int32_t m = SignedBitCount(std::max(std::abs(x), std::abs(y)));
    // A style change (its leading 0 bit included) that moves the pen and sets the line style.
    WriteBits(static_cast<std::int32_t>((StateLineStyle | StateMoveTo) << 5) | m,
              1 + StyleChangeFlagBits + 5);
    WriteBits(x, m);
    WriteBits(y, m);
    WriteBits(style, lineBits);
    // A delta too long for one edge becomes several edges whose deltas add up exactly.
    const std::int64_t longest = std::max(std::llabs(dx), std::llabs(dy));
    if (longest <= MaxEdgeDelta) {
        WriteEdge(static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy));
        return;
    }
    const std::int64_t edges = (longest + MaxEdgeDelta - 1) / MaxEdgeDelta;
    for (std::int64_t i = 0; i < edges; ++i) {
        WriteEdge(static_cast<std::int32_t>((i + 1) * dx / edges - i * dx / edges),
                  static_cast<std::int32_t>((i + 1) * dy / edges - i * dy / edges));
    }
}

void WriteShapeRecords(std::int32_t lineBits) {
    BitLength = 0;
    for (std::int32_t k = 1; k < SegmentsEnd(); ++k) {
        if (SegmentDrawn(k)) WriteSegmentRecords(Segments[k], lineBits);
    }
    const std::int32_t start = MovieLength;
    const std::int32_t n = PackBits(MovieBuffer, start, BitLength + 6);
    MovieLength = start + (n % 2 == 0 ? n : n + 1);
}

// Both buffers back to all zero, as every build expects them.
void ClearMovieBuffers() {
    std::fill_n(MovieBuffer.begin(), MovieLength, std::uint8_t{0});
    ClearBits();
}

}  // namespace

void ComputeScale(double overlayWidth, double overlayHeight) {
    const std::int32_t wo = RoundHalfEven(overlayWidth);
    const std::int32_t ho = RoundHalfEven(overlayHeight);
    // Whole twips per pixel: the quotient is truncated before it becomes a factor.
    const std::int32_t twipsX = wo > 0 ? (CanvasWidth * TwipsPerPixel) / wo : TwipsPerPixel;
    const std::int32_t twipsY = ho > 0 ? (CanvasHeight * TwipsPerPixel) / ho : TwipsPerPixel;
    ScaleX = twipsX;
    ScaleY = twipsY;
}

void BuildMovie() {
    ClearMovieBuffers();  // in case a build was never written
    MovieLength = 0;
    for (int byte : {0x46, 0x57, 0x53, 0x05}) PutByte(byte);  // "FWS", version 5
    WriteFrameRect();

    const std::int32_t styleCount = MovieStyleCount();
    const std::int32_t shapeCode =
        styleCount > MaxShortStyleCount ? DefineShape2Code : DefineShapeCode;
    PutU16(10 * 256);  // FrameRate, 8.8 fixed point
    PutU16(1);         // FrameCount
    PutTagHeader(SetBackgroundColorCode, 3);
    for (int channel = 0; channel < 3; ++channel) PutByte(0xFF);  // white

    const std::int32_t lengthOffset = PutLongTagHeader(shapeCode);
    PutU16(ShapeId);
    std::copy_n(MovieBuffer.begin() + 8, RectBytes, MovieBuffer.begin() + MovieLength);
    MovieLength += RectBytes;
    PutByte(0);  // FillStyleCount
    WriteLineStyles(styleCount);
    // NumLineBits is an unsigned field: no sign bit.
    const std::int32_t lineBits = std::max(MinLineBits, SignedBitCount(styleCount) - 1);
    PutByte(lineBits);  // NumFillBits 0, NumLineBits
    WriteShapeRecords(lineBits);
    PutU32At(lengthOffset, static_cast<std::uint32_t>(MovieLength - (lengthOffset + 4)));

    PutTagHeader(PlaceObject2Code, 5);
    PutByte(PlaceHasCharacter);
    PutU16(1);  // Depth
    PutU16(ShapeId);
    // No ShowFrame: the End tag closes the movie's one frame.
    PutTagHeader(EndCode, 0);
    PutU32At(4, static_cast<std::uint32_t>(MovieLength));
}

std::filesystem::path MovieFilePath() { return AppFolder / "rec.swf"; }

FileResult WriteMovieFile() {
    const std::span<const std::uint8_t> movie(MovieBuffer.data(),
                                              static_cast<std::size_t>(MovieLength));
    FileResult written = ReplaceFile(MovieFilePath(), movie, FlushPolicy::LeaveToSystem);
    ClearMovieBuffers();
    return written;
}

}  // namespace nubiro
