// How much of each pixel in part of one row a round-capped stroke covers: from the distance of
// the pixel's centre to the stroke, a ramp one pixel wide across the stroke's edge. Only the
// pixels near a stroke's outline are worked out this way; its inside is filled by spans.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "render/movie_render_stroke.h"

namespace nubiro {

// Pixels are counted in groups of this many, one byte each: a group is one 64-bit word, loaded,
// compared and stored at once. A row's coverage buffer has room for a whole group past its last
// pixel.
constexpr int CoverageGroup = 8;

// Raises the coverage of pixels first to last in the picture's rows top to bottom to what the
// stroke gives them; row r's coverage from pixel 0 starts at coverage + (r - top) · stride. A
// kernel may also raise pixels up to a group past last, to their true coverage.
using CoverageKernel = void (*)(const StrokeFrame& stroke, int top, int bottom, int first, int last,
                                std::uint8_t* coverage, std::size_t stride);

// As a CoverageKernel, over pixels spans[r - top] of each row r from top to bottom: what the
// box kernel gives each row's pixels, without a call a row.
using SpansKernel = void (*)(const StrokeFrame& stroke, int top, int bottom, const RowSpan* spans,
                             std::uint8_t* coverage, std::size_t stride);

struct RunConflicts;
struct RunStroke;

// Strokes that one pixel adds to its samples at most in a run, past its first: a bound on the
// work, not a measurement. A run keeps at most MostConflictsAPixel + 1 = 16 samplings a pixel,
// so however often a movie draws one line over itself, its union costs at most 16 samplings for
// each pixel its strokes cover in part. Sixteen strokes of one pen meeting in one pixel, none
// covering it wholly, are rare even in dense freehand, so the pictures lose little by it.
constexpr std::uint8_t MostConflictsAPixel = 15;

// A group of a stroke's pixels, some of which it covers in part where an earlier stroke of the
// run does too.
struct PartGroup {
    std::uint32_t offset;  // of its first pixel
    std::int32_t x, row;
    std::uint32_t pixels;  // a bit for each such pixel
};

// Groups a kernel notes before it keeps their conflicts: enough that the notes of a short
// stroke are kept once, as the marking kernels were measured with (BM_Reload 1000 × 1000 at
// 0.91 of keeping them group by group, 10 pairs), and few enough to stay in the first cache.
constexpr int MostPartGroups = 64;

// What a marking kernel keeps for a run, each pixel by its offset from coverage: each pixel's
// first stroke, and the pixels that a later stroke covers in part where an earlier one does too,
// with each stroke to sample there.
struct CoverageMarks {
    std::uint8_t* coverage;
    int width;  // pixels of a row in the picture, the rest padding
    // For a pixel that no later stroke covers in part, the first stroke that gave it a level;
    // for one that one does, its place in conflicts.
    std::uint32_t* owners;
    std::uint8_t* counts;  // strokes a pixel keeps to sample, past its first
    std::uint32_t stroke;  // the stroke being drawn
    RunConflicts* conflicts;
    const RunStroke* strokes;  // of the run so far, by their number
    // Room for MostPartGroups, and those noted so far.
    PartGroup* partGroups;
    int partCount;
};

// As the kernels above, also keeping in marks each pixel's first stroke and each conflict.
using MarkingKernel = void (*)(const StrokeFrame& stroke, int top, int bottom, int first, int last,
                               std::uint8_t* coverage, std::size_t stride, CoverageMarks& marks);
using MarkingSpansKernel = void (*)(const StrokeFrame& stroke, int top, int bottom,
                                    const RowSpan* spans, std::uint8_t* coverage,
                                    std::size_t stride, CoverageMarks& marks);

struct NamedKernel {
    const char* name;
    CoverageKernel kernel;
    SpansKernel spans;
    MarkingKernel markingKernel;
    MarkingSpansKernel markingSpans;
    bool supported;  // by this processor
};

// Every kernel built in, the plain one first: the others must give what it gives.
std::span<const NamedKernel> CoverageKernels();

// The fastest kernels this processor runs.
const NamedKernel& FastestKernels();

}  // namespace nubiro
