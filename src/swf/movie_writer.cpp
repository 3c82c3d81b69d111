#include "swf/movie_writer.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "document/document.h"
#include "document/rounding.h"
#include "document/session.h"
#include "files/app_folder.h"
#include "files/atomic_file.h"
#include "swf/bit_writer.h"

namespace nubiro {

std::array<std::uint8_t, MovieBufferBytes> MovieBuffer{};
std::int32_t MovieLength = 0;
std::int32_t RectBytes = 0;

namespace {

constexpr std::int32_t DefineShapeCode = 2;
constexpr std::int32_t DefineShape2Code = 22;
constexpr std::int32_t MaxShortStyleCount = 254;  // 255 is DefineShape2's escape to a 16-bit count
constexpr std::int32_t MinLineBits = 4;

void PutByte(std::uint32_t value) { MovieBuffer[MovieLength++] = static_cast<std::uint8_t>(value); }

void PutU16(std::int32_t value) {
    PutByte(value & 0xFF);
    PutByte((value >> 8) & 0xFF);
}

void PutU32At(std::int32_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        MovieBuffer[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Bits of an unsigned field that holds value.
std::int32_t UnsignedBitCount(std::int32_t value) {
    std::int32_t n = 0;
    while (value > 0) {
        value /= 2;
        ++n;
    }
    return n;
}

void WriteFrameRect() {
    const std::int32_t wide = CanvasWidth * 20;
    const std::int32_t high = CanvasHeight * 20;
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
        PutByte(0xFF);
        PutU16(styleCount);
    } else {
        PutByte(styleCount);
    }
    for (std::int32_t i = 0; i < styleCount; ++i) {
        PutU16(StyleWidth[i] * 20);
        const auto colour = static_cast<std::uint32_t>(StyleColor[i]);
        PutByte(colour & 0xFF);
        PutByte((colour >> 8) & 0xFF);
        PutByte((colour >> 16) & 0xFF);
    }
}

void WriteEdge(std::int32_t dx, std::int32_t dy) {
    const std::int32_t n = std::max(2, SignedBitCount(std::max(std::abs(dx), std::abs(dy))));
    WriteBits(0b11'0000'1 | (n - 2) << 1, 7);  // edge and straight flags, NumBits, general line
    WriteBits(dx, n);
    WriteBits(dy, n);
}

void WriteSegmentRecords(const Segment& segment, std::int32_t lineBits) {
    const std::int32_t x = std::clamp(segment.X, -MaxMovieCoordinate, MaxMovieCoordinate);
    const std::int32_t y = std::clamp(segment.Y, -MaxMovieCoordinate, MaxMovieCoordinate);
    const std::int64_t dx = std::clamp(segment.DX, -MaxMovieDelta, MaxMovieDelta);
    const std::int64_t dy = std::clamp(segment.DY, -MaxMovieDelta, MaxMovieDelta);
    const std::int32_t m = SignedBitCount(std::max(std::abs(x), std::abs(y)));
    WriteBits(0b001001 << 5 | m, 11);  // line style and move-to flags, MoveBits
    WriteBits(x, m);
    WriteBits(y, m);
    WriteBits(segment.Style, lineBits);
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
    for (std::int32_t k = 1; k < SegmentCount; ++k) {
        if (!Erased[k]) WriteSegmentRecords(Segments[k], lineBits);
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
    const std::int32_t twipsX = wo > 0 ? (CanvasWidth * 20) / wo : 20;
    const std::int32_t twipsY = ho > 0 ? (CanvasHeight * 20) / ho : 20;
    ScaleX = twipsX;
    ScaleY = twipsY;
}

void BuildMovie() {
    ClearMovieBuffers();  // in case a build was never written
    MovieLength = 0;
    for (int byte : {0x46, 0x57, 0x53, 0x05}) PutByte(byte);  // "FWS", version 5
    WriteFrameRect();

    const std::int32_t styleCount = std::clamp(StyleTop + 1, 1, MaxStyleIndex + 1);
    const std::int32_t shapeCode =
        styleCount > MaxShortStyleCount ? DefineShape2Code : DefineShapeCode;
    for (int byte : {0x00, 0x0A, 0x01, 0x00, 0x43, 0x02, 0xFF, 0xFF, 0xFF}) PutByte(byte);
    PutU16(shapeCode * 64 + 63);
    const std::int32_t lengthOffset = MovieLength;
    MovieLength += 4;
    PutU16(1);  // ShapeId
    std::copy_n(MovieBuffer.begin() + 8, RectBytes, MovieBuffer.begin() + MovieLength);
    MovieLength += RectBytes;
    PutByte(0);  // FillStyleCount
    WriteLineStyles(styleCount);
    const std::int32_t lineBits = std::max(MinLineBits, UnsignedBitCount(styleCount));
    PutByte(lineBits);  // NumFillBits 0, NumLineBits
    WriteShapeRecords(lineBits);
    PutU32At(lengthOffset, static_cast<std::uint32_t>(MovieLength - (lengthOffset + 4)));

    for (int byte : {0x85, 0x06, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00}) PutByte(byte);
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
