// The samples of one pixel within round-capped strokes, for a pixel that several strokes of a
// run cover in part: the share of its samples that any of them covers is the share of its area
// their union covers.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "render/movie_render_stroke.h"

namespace nubiro {

// Rows and columns of samples a pixel: bit j of row i is the sample at ((j + 0.5) / SampleColumns,
// (i + 0.5) / SampleRows) from the pixel's corner. Each row of samples is worked out at once, so
// columns cost nothing; eight rows of 16 bits are one 128-bit register, and eight rows one AVX
// register of rows. 128 samples give a level to within 255 / 128 < 2 levels of the area.
constexpr int SampleRows = 8;
constexpr int SampleColumns = 16;
using PixelSamples = std::array<std::uint16_t, SampleRows>;

// A stroke of a run, and its place in the run's sampled strokes once it is sampled.
struct RunStroke {
    static constexpr std::uint32_t Unsampled = UINT32_MAX;
    const StrokeFrame* frame;
    std::uint32_t sampled = Unsampled;
};

// A way from a stroke's nearest point to a pixel's centre.
using PixelWay = std::array<float, 2>;

// A pixel that several strokes of a run cover in part, with the samples they cover.
struct ConflictPixel {
    std::uint32_t at;  // its offset in the run's coverage
    std::int32_t x, y;
    PixelSamples samples;
    bool crossed = false;  // some two of its strokes' outlines cross there
    // Until then, the two outermost of its strokes' ways, the first turned clockwise of the
    // second (or the same way): all the others lie between them.
    PixelWay clockwise{}, anticlockwise{};
};

// The pixels of a run that several strokes cover in part, and each stroke to sample in one of
// them: sampled all together at the run's end, one sampling need not wait for the one before.
// Samplings are kept in the order their strokes came, and a pixel's first two together, as it
// is made: pixels in the order they were made.
struct RunConflicts {
    struct Sampling {
        std::uint32_t pixel;  // in pixels
        std::uint32_t stroke;
    };
    std::vector<ConflictPixel> pixels;
    std::vector<Sampling> samplings;
    std::vector<StrokeRows> sampled;  // within each one's half width
};

// The square of the cosine of the widest angle between two strokes' outlines at a pixel that
// still counts them alike, about 38 degrees: a binary fraction, so that ways of small whole and
// half pixels, as a drawing on whole pixels gives, are told the same way in any precision (the
// 3-4-5 ties of TheOutermostWaysTellACrossingAsEveryPairWould). Measured on the reload
// benchmark's default-pen drawing (BM_Reload/freehand_default_pen) when it was set: two thirds of
// the pixels several strokes cover in part are alike at this angle and are not sampled, and
// tools/compare/freehand.sh found the pictures no further from the player than with every such
// pixel sampled. A wider angle samples fewer pixels and loses more of the union.
constexpr float WidestAlikeAngleCos2 = 0.625f;

// The way from the stroke's nearest point to the centre of pixel (x, y).
PixelWay WayFrom(const StrokeFrame& s, int x, int y);

// Whether the outlines of two strokes whose ways to a pixel's centre these are cross there at
// an angle: the ways are more than the widest alike angle apart.
bool Cross(const PixelWay& a, const PixelWay& b);

// Starts a conflicting pixel's ways with its first two strokes'.
void StartWays(ConflictPixel& pixel, const PixelWay& first, const PixelWay& second);

// Adds a stroke's way to a conflicting pixel's. While no two cross, the ways lie within the
// widest alike angle of each other, and a new way crosses one of them exactly when it crosses
// one of the two outermost: those two are all a pixel keeps.
void AddWay(ConflictPixel& pixel, const PixelWay& way);

// Tells for each pixel whether some two of its strokes' outlines cross there, from its
// samplings' ways in the order they were kept. Pixels that the run covers wholly in the end
// (coverage, by their offsets) are left uncrossed: a union can give them nothing more, and as
// strokes of a pen pile up, many of the pixels where two of them met in part are covered by a
// later one.
void FindCrossings(RunConflicts& conflicts, const RunStroke* strokes, const std::uint8_t* coverage);

// Adds to each crossed pixel the samples that lie within each of its strokes' half width of the
// stroke's segment, strokes by their number; leaves no samplings and no strokes sampled. Only
// where outlines cross at an angle can the union cover more of a pixel than the largest ramp.
// Outlines nearly alike, as where a line goes on from a joint or runs beside itself, lie one
// within the other across the pixel; sampling them gains less than sixteen levels, and most
// pixels of a dense freehand line are such, so their samplings are passed over.
void Sample(RunConflicts& conflicts, RunStroke* strokes);

// Each way of sampling built in, the plain one first: the others must give what it gives, bit
// for bit. Sample takes the fastest this processor runs.
struct NamedSampler {
    const char* name;
    void (*sample)(RunConflicts& conflicts, RunStroke* strokes);
    bool supported;
};
std::span<const NamedSampler> Samplers();

// The share of the pixel that the samples cover, 0 to 255.
int SampledLevel(const PixelSamples& samples);

}  // namespace nubiro
