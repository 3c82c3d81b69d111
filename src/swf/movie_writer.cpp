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
#include "swf/movie_bytes.h"
#include "swf/swf_vocabulary.h"

namespace nubiro {

std::array<std::uint8_t, MovieBufferBytes> MovieBuffer{};
std::int32_t MovieLength = 0;
std::int32_t RectBytes = 0;

namespace {

constexpr std::int32_t MinLineBits = 4;
constexpr std::int32_t ShapeId = 1;

void WriteSegmentRecords(const Segment& segment, std::int32_t lineBits) {
    const auto [x, y, dx, dy, style] = ClampedSegment(segment);
    const std::int32_t m = SignedBitCount(std::max(std::abs(x), std::abs(y)));
    // A style change (its leading 0 bit included) that moves the pen and sets the line style.
    WriteBits(static_cast<std::int32_t>((StateLineStyle | StateMoveTo) << 5) | m,
              1 + StyleChangeFlagBits + 5);
    WriteBits(x, m);
    WriteBits(y, m);
    WriteBits(style, lineBits);
    WriteSegmentEdges(dx, dy);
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
    MovieBytes out{MovieBuffer, 0};
    WriteMovieStart(out, 10, 1);

    const std::int32_t styleCount = MovieStyleCount();
    const std::int32_t lengthOffset = out.LongTagHeader(ShapeCodeFor(styleCount));
    out.U16(ShapeId);
    WriteShapeBounds(out);
    out.Byte(0);  // FillStyleCount
    WriteLineStyleCount(out, styleCount);
    for (std::int32_t i = 0; i < styleCount; ++i) WriteLineStyle(out, i);
    // NumLineBits is an unsigned field: no sign bit.
    const std::int32_t lineBits = std::max(MinLineBits, SignedBitCount(styleCount) - 1);
    out.Byte(lineBits);  // NumFillBits 0, NumLineBits
    MovieLength = out.length;
    WriteShapeRecords(lineBits);
    out.length = MovieLength;
    out.U32At(lengthOffset, static_cast<std::uint32_t>(out.length - (lengthOffset + 4)));

    out.TagHeader(PlaceObject2Code, 5);
    out.Byte(PlaceHasCharacter);
    out.U16(1);  // Depth
    out.U16(ShapeId);
    // No ShowFrame: the End tag closes the movie's one frame.
    out.TagHeader(EndCode, 0);
    out.U32At(4, static_cast<std::uint32_t>(out.length));
    MovieLength = out.length;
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
