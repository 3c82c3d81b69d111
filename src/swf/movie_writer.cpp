#include "swf/movie_writer.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <span>

#include "document/document.h"
#include "document/movie_reach.h"
#include "document/rounding.h"
#include "document/session.h"
#include "files/app_folder.h"
#include "files/released_memory.h"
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

// The shape records in the bit cells, then packed: the global build's way.
void WriteShapeRecords(MovieBytes& out, BitCells bits, const MovieSource& source,
                       std::int32_t lineBits) {
    bits.Length = 0;
    for (const Segment& segment : source.Segments) {
        WriteSegmentRecords(bits, segment, segment.Style, lineBits);
    }
    const std::int32_t n = PackBits(bits, out.buffer, out.length, bits.Length + 6);
    out.length += n % 2 == 0 ? n : n + 1;
}

// The same bytes packed as they are written.
void WritePackedShapeRecords(MovieBytes& out, const MovieSource& source, std::int32_t lineBits) {
    PackedBits bits(out.buffer.subspan(static_cast<std::size_t>(out.length)));
    for (const Segment& segment : source.Segments) {
        WriteSegmentRecords(bits, segment, segment.Style, lineBits);
    }
    const std::int32_t n = bits.Finish(bits.Length() + 6);
    out.length += n % 2 == 0 ? n : n + 1;
}

// The movie of source into out, whose buffer and bits are all zero, as every build leaves them;
// the shape records by writeRecords(out, lineBits).
template <class WriteRecords>
void LayOutMovie(MovieBytes& out, BitCells bits, const MovieSource& source,
                 WriteRecords writeRecords) {
    WriteMovieStart(out, source, bits, 10, 1);

    const auto styleCount = static_cast<std::int32_t>(source.StyleWidth.size());
    const std::int32_t lengthOffset = out.LongTagHeader(ShapeCodeFor(styleCount));
    out.U16(ShapeId);
    WriteShapeBounds(out);
    out.Byte(0);  // FillStyleCount
    WriteLineStyleCount(out, styleCount);
    for (std::int32_t i = 0; i < styleCount; ++i) WriteLineStyle(out, source, i);
    // NumLineBits is an unsigned field: no sign bit.
    const std::int32_t lineBits = std::max(MinLineBits, SignedBitCount(styleCount) - 1);
    out.Byte(lineBits);  // NumFillBits 0, NumLineBits
    writeRecords(out, lineBits);
    out.U32At(lengthOffset, static_cast<std::uint32_t>(out.length - (lengthOffset + 4)));

    out.TagHeader(PlaceObject2Code, 5);
    out.Byte(PlaceHasCharacter);
    out.U16(1);  // Depth
    out.U16(ShapeId);
    // No ShowFrame: the End tag closes the movie's one frame.
    out.TagHeader(EndCode, 0);
    out.U32At(4, static_cast<std::uint32_t>(out.length));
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
    const MovieDrawing drawing = CopyMovieDrawing();
    const MovieSource source = drawing.Source();
    LayOutMovie(out, GlobalBitCells(), source, [&](MovieBytes& movie, std::int32_t lineBits) {
        WriteShapeRecords(movie, GlobalBitCells(), source, lineBits);
    });
    MovieLength = out.length;
    RectBytes = out.rectBytes;
}

MovieSource MovieDrawing::Source() const {
    return {CanvasWidth, CanvasHeight, StyleWidth, StyleColor, Segments};
}

MovieDrawing CopyMovieDrawing() {
    const MovieSource stage = TableStage();
    MovieDrawing drawing;
    drawing.CanvasWidth = stage.CanvasWidth;
    drawing.CanvasHeight = stage.CanvasHeight;
    drawing.StyleWidth.assign(stage.StyleWidth.begin(), stage.StyleWidth.end());
    drawing.StyleColor.assign(stage.StyleColor.begin(), stage.StyleColor.end());
    const std::int32_t end = SegmentsEnd();
    drawing.Segments.reserve(static_cast<std::size_t>(end - 1));
    for (std::int32_t k = 1; k < end; ++k) {
        if (SegmentDrawn(k)) drawing.Segments.push_back(Segments[k]);
    }
    return drawing;
}

// Sized as the global buffer is for the largest document, but for this many segments.
void MovieWorkspace::Reserve(std::size_t segments, std::size_t styles) {
    const std::size_t bits = segments * MaxSegmentBits + 6 + 16;
    const std::size_t bytes = 64 + 5 * styles + bits / 8 + 2 + 16;
    if (bytes > movieBytes_) {
        movie_.reset(static_cast<std::uint8_t*>(std::calloc(bytes, 1)));
        movieBytes_ = movie_ ? bytes : 0;
    }
}

std::vector<std::uint8_t> MovieWorkspace::Build(const MovieDrawing& drawing) {
    Reserve(drawing.Segments.size(), drawing.StyleWidth.size());
    if (!movie_) throw std::bad_alloc();
    MovieBytes out{{movie_.get(), movieBytes_}, 0};
    const BitCells rect{rectCells_, rectLength_, rectHighest_};
    const MovieSource source = drawing.Source();
    LayOutMovie(out, rect, source, [&](MovieBytes& movie, std::int32_t lineBits) {
        WritePackedShapeRecords(movie, source, lineBits);
    });
    std::vector<std::uint8_t> movie(movie_.get(), movie_.get() + out.length);
    ZeroAndRelease(movie_.get(), static_cast<std::size_t>(out.length));
    return movie;
}

std::filesystem::path MovieFilePath() { return AppFolder / "rec.swf"; }

}  // namespace nubiro
