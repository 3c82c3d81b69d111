// What the one-frame movie and the replay lay out alike: a cursor that appends little-endian
// words and tag headers to a byte buffer large enough for them, the stage header with its white
// background, the line-style table, and a segment's edges in the bit buffer.
#pragma once

#include <cstdint>
#include <span>

#include "document/document.h"
#include "swf/bit_writer.h"
#include "swf/packed_bits.h"

namespace nubiro {

// What a movie is laid out from: the canvas, the line styles it lists and the segments it draws.
struct MovieSource {
    std::int32_t CanvasWidth = 0;
    std::int32_t CanvasHeight = 0;
    std::span<const std::uint8_t> StyleWidth;
    std::span<const std::int32_t> StyleColor;
    std::span<const Segment> Segments;
};

// The tables' canvas and the styles a movie of them lists, without segments.
MovieSource TableStage();

struct MovieBytes {
    std::span<std::uint8_t> buffer;
    std::int32_t length = 0;
    std::int32_t rectBytes = 0;  // of the stage rectangle, once WriteMovieStart wrote it

    void Byte(std::uint32_t value) { buffer[length++] = static_cast<std::uint8_t>(value); }
    void U16(std::int32_t value) {
        Byte(value & 0xFF);
        Byte((value >> 8) & 0xFF);
    }
    void U32At(std::int32_t offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            buffer[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    // A tag header with the length in its own word: lengths below LongTagLength.
    void TagHeader(int code, std::int32_t bodyLength) { U16(code << 6 | bodyLength); }
    // A tag header whose 32-bit length follows; returns where that length goes.
    std::int32_t LongTagHeader(int code);
};

// "FWS", version 5, room for the file length, the stage rectangle (laid out in bits), the frame
// rate (frames a second), the frame count and the white background.
void WriteMovieStart(MovieBytes& out, const MovieSource& source, BitCells bits,
                     std::int32_t frameRate, std::int32_t frameCount);

// A shape's bounds: the stage rectangle WriteMovieStart wrote.
void WriteShapeBounds(MovieBytes& out);

// The line-style count (the long form above 254) and its tag code: DefineShape, or DefineShape2
// for a long count.
int ShapeCodeFor(std::int32_t styleCount);
void WriteLineStyleCount(MovieBytes& out, std::int32_t styleCount);
void WriteLineStyle(MovieBytes& out, const MovieSource& source, std::int32_t styleIndex);

// One segment as both movies write it, appended to the bit buffer: a style change that moves the
// pen to its start (clamped) and sets line style number lineStyle, then its edges: a delta too
// long for one edge becomes several whose deltas add up exactly.
void WriteSegmentRecords(BitCells bits, const Segment& segment, std::int32_t lineStyle,
                         std::int32_t lineBits);
// The same bits, packed as they are written.
void WriteSegmentRecords(PackedBits& bits, const Segment& segment, std::int32_t lineStyle,
                         std::int32_t lineBits);

}  // namespace nubiro
