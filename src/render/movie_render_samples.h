// The samples of one pixel within round-capped strokes, for a pixel that several strokes of a
// run cover in part: the share of its sample points that any of them covers is the level their
// union gives it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "render/movie_render_stroke.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace nubiro {

// The pixel's samples: bit k is set where point k of SampledLevel's four is covered.
using PixelSamples = std::uint8_t;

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
    bool crossed = false;  // some two of its strokes' outlines cross there, told as they come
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
// pixel sampled. Measured again with the player's four points: 0.670 % of that figure's pixels
// more than 64 levels off the player, against 0.665 % at 0.5, 0.678 % at 0.75 and 0.839 % with
// every pixel sampled. A wider angle samples fewer pixels and loses more of the union.
constexpr float WidestAlikeAngleCos2 = 0.625f;

// The way from the stroke's nearest point to the centre of pixel (x, y).
inline PixelWay WayFrom(const StrokeFrame& s, int x, int y) {
    const float px = static_cast<float>(x) + 0.5f - s.fromX;
    const float py = static_cast<float>(y) + 0.5f - s.fromY;
    // Without a branch where the processor allows: near a joint the nearest point of a stroke is
    // an end as often as not, and the compiler's branches for std::clamp were mispredicted.
    const float along = (px * s.vx + py * s.vy) * s.inverseLength2;
#if defined(__x86_64__)
    const float t =
        _mm_cvtss_f32(_mm_min_ss(_mm_max_ss(_mm_set_ss(along), _mm_setzero_ps()), _mm_set_ss(1)));
#else
    const float t = std::clamp(along, 0.0f, 1.0f);
#endif
    return {px - t * s.vx, py - t * s.vy};
}

// Whether the outlines of two strokes whose ways to a pixel's centre these are cross there at
// an angle: the ways are more than the widest alike angle apart.
inline bool Cross(const PixelWay& a, const PixelWay& b) {
    const float along = a[0] * b[0] + a[1] * b[1];
    // Both tests made, without a branch: which one holds changes from pixel to pixel.
    return static_cast<int>(along <= 0) |
           static_cast<int>(along * along < WidestAlikeAngleCos2 * (a[0] * a[0] + a[1] * a[1]) *
                                                (b[0] * b[0] + b[1] * b[1]));
}

// Whether b is turned clockwise of a, with y upwards; on the screen it is the other way, but
// only the same sense for every way matters.
inline bool Clockwise(const PixelWay& a, const PixelWay& b) {
    return a[0] * b[1] - a[1] * b[0] < 0;
}

// Starts a conflicting pixel's ways with its first two strokes'.
inline void StartWays(ConflictPixel& pixel, const PixelWay& first, const PixelWay& second) {
    pixel.crossed = Cross(first, second);
    const bool turned = Clockwise(first, second);
    pixel.clockwise = turned ? second : first;
    pixel.anticlockwise = turned ? first : second;
}

// Adds a stroke's way to a conflicting pixel's. While no two cross, the ways lie within the
// widest alike angle of each other, and a new way crosses one of them exactly when it crosses
// one of the two outermost: those two are all a pixel keeps.
// Without a branch: whether a way crosses or widens the two is as good as random. Once the pixel
// is crossed its ways are never read again, so they may change.
inline void AddWay(ConflictPixel& pixel, const PixelWay& way) {
    if (pixel.crossed) return;
    const bool crosses = static_cast<int>(Cross(way, pixel.clockwise)) |
                         static_cast<int>(Cross(way, pixel.anticlockwise));
    const bool pastClockwise = Clockwise(pixel.clockwise, way);
    const bool pastAnticlockwise = !pastClockwise && Clockwise(way, pixel.anticlockwise);
    pixel.crossed = crosses;
    pixel.clockwise = pastClockwise ? way : pixel.clockwise;
    pixel.anticlockwise = pastAnticlockwise ? way : pixel.anticlockwise;
}

// Leaves uncrossed the pixels that the run covers wholly in the end (coverage, by their
// offsets): a union can give them nothing more, and as strokes of a pen pile up, many of the
// pixels where two of them met in part are covered by a later one.
void PassOverCovered(RunConflicts& conflicts, const std::uint8_t* coverage);

// Adds to each crossed pixel the samples that lie within each of its strokes' half width of the
// stroke's segment, strokes by their number; leaves no samplings and no strokes sampled. Only
// where outlines cross at an angle can the union cover more of a pixel than the largest ramp.
// Outlines nearly alike, as where a line goes on from a joint or runs beside itself, lie one
// within the other across the pixel; their largest ramp is nearer the player's picture there
// than their samples, and most pixels of a dense freehand line are such, so their samplings are
// passed over.
void Sample(RunConflicts& conflicts, RunStroke* strokes);

// Each way of sampling built in, the plain one first: the others must give what it gives, bit
// for bit. Sample takes the fastest this processor runs.
struct NamedSampler {
    const char* name;
    void (*sample)(RunConflicts& conflicts, RunStroke* strokes);
    bool supported;
};
std::span<const NamedSampler> Samplers();

// The share of four points of the pixel that the samples cover, 0 to 255, rounded as a ramp's
// levels are: (0.625, 0.125), (0.125, 0.375), (0.875, 0.625) and (0.375, 0.875) from its corner,
// bits 0 to 3 of the samples. They are where the player samples a pixel, as measured with
// tools/compare/freehand.sh's drawing: the player's picture holds only the levels 0, 64, 128,
// 192 and 255, and those four points, counted over every stroke, drew it 3.1 levels from the
// player on the mean, where their mirror image top to bottom was 11.8 levels off. Where strokes
// cross, counting the union at those points rather than its area (a grid of 16 × 8 samples)
// brought that figure's pixels more than 64 levels off the player from 1.02 % to 0.67 %, its mean
// from 9.5 to 7.0.
int SampledLevel(PixelSamples samples);

}  // namespace nubiro
