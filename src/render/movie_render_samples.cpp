#include "render/movie_render_samples.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace nubiro {

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

// The stroke from the pixel's corner, in single precision: small values there.
struct LocalStroke {
    // The radius, the steps and segment are the same for every pixel; the other values are moved
    // so that the pixel's corner is the origin. Local fills the fields by position, so their order
    // here must match its list.
    float ax, ay, bx, by, radius2;
    bool segment;
    float sideStep, sideLow, sideHigh;
    float overStep, overLow, overHigh;
    float reachLow, reachHigh;
};

// Keeps only the samplings of crossed pixels, each naming in place of its stroke the stroke's
// sampled form, worked out the first time. So the samplers' loops have no branch: on the default
// pen's dense freehand (BM_Reload/freehand_default_pen) a quarter of the samplings are of pixels
// not crossed, in no order a processor predicts.
void KeepCrossed(RunConflicts& conflicts, RunStroke* strokes) {
    std::vector<RunConflicts::Sampling>& samplings = conflicts.samplings;
    std::size_t kept = 0;
    for (const RunConflicts::Sampling sampling : samplings) {
        samplings[kept] = sampling;
        kept += conflicts.pixels[sampling.pixel].crossed ? 1 : 0;
    }
    samplings.resize(kept);
    for (RunConflicts::Sampling& sampling : samplings) {
        RunStroke& stroke = strokes[sampling.stroke];
        if (stroke.sampled == RunStroke::Unsampled) {
            stroke.sampled = static_cast<std::uint32_t>(conflicts.sampled.size());
            conflicts.sampled.emplace_back(*stroke.frame, stroke.frame->reach - 0.5);
        }
        sampling.stroke = stroke.sampled;
    }
}

inline LocalStroke Local(const StrokeRows& s, int x, int y) {
    const double dx = x;
    const double dy = y;
    const auto f = [](double v) { return static_cast<float>(v); };
    return {f(s.ax - dx),
            f(s.ay - dy),
            f(s.bx - dx),
            f(s.by - dy),
            f(s.radius2),
            s.segment,
            f(s.sideStep),
            f(s.sideLow + s.sideStep * dy - dx),
            f(s.sideHigh + s.sideStep * dy - dx),
            f(s.overStep),
            f(s.overLow + s.overStep * dy - dx),
            f(s.overHigh + s.overStep * dy - dx),
            f(s.reachLow - dy),
            f(s.reachHigh - dy)};
}

// SampledLevel's four points as rows and columns of a grid of 16 columns and 8 rows, point
// (column, row) at ((column + 1) / 16, (row + 1) / 8) from the pixel's corner: the grid its
// levels were measured on and the goldens pin, worked out in the same single precision, point
// for point, as when the whole grid was sampled.
constexpr float GridRows = 8;
constexpr float GridColumns = 16;
constexpr std::array<float, 4> PointRows = {0, 2, 4, 6};
constexpr std::array<float, 4> PointColumns = {9, 1, 13, 5};

// Whether the point in column lies from low to high along its row: between the first and the
// last column from low to high. No column is before the first or past the last, so neither needs
// a clamp.
bool Between(float low, float high, float column) {
    return std::ceil(low * GridColumns - 1.0f) <= column &&
           column <= std::floor(high * GridColumns - 1.0f);
}

void AddSamplesPlain(const LocalStroke& l, PixelSamples& samples) {
    for (std::size_t k = 0; k < PointRows.size(); ++k) {
        const float c = (PointRows[k] + 1.0f) / GridRows;
        float low = Infinity, high = -Infinity;
        for (const auto& [x, y] : {std::pair{l.ax, l.ay}, std::pair{l.bx, l.by}}) {
            const float dy = c - y;
            const float left = l.radius2 - dy * dy;
            if (left < 0) continue;
            const float half = std::sqrt(left);
            low = std::min(low, x - half);
            high = std::max(high, x + half);
        }
        if (l.segment && c >= l.reachLow && c <= l.reachHigh) {
            const float from = std::max(l.sideLow + l.sideStep * c, l.overLow + l.overStep * c);
            const float to = std::min(l.sideHigh + l.sideStep * c, l.overHigh + l.overStep * c);
            if (from <= to) {
                low = std::min(low, from);
                high = std::max(high, to);
            }
        }
        samples |= static_cast<PixelSamples>(Between(low, high, PointColumns[k]) ? 1u << k : 0u);
    }
}

#if defined(__x86_64__)
__attribute__((target("avx2"), always_inline)) inline __m128 Along(float start, float step,
                                                                   __m128 c) {
    return _mm_add_ps(_mm_set1_ps(start), _mm_mul_ps(_mm_set1_ps(step), c));
}

// The four points' bits, by the same operations in the same precision as the plain way, one
// point's row a lane.
__attribute__((target("avx2"), always_inline)) inline int PointsWide(const LocalStroke& l) {
    const __m128 infinity = _mm_set1_ps(Infinity);
    const __m128 columns = _mm_set1_ps(GridColumns);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 c =
        _mm_div_ps(_mm_add_ps(_mm_loadu_ps(PointRows.data()), one), _mm_set1_ps(GridRows));
    __m128 low = infinity;
    __m128 high = _mm_sub_ps(_mm_setzero_ps(), infinity);
    for (const auto& [x, y] : {std::pair{l.ax, l.ay}, std::pair{l.bx, l.by}}) {
        const __m128 dy = _mm_sub_ps(c, _mm_set1_ps(y));
        const __m128 left = _mm_sub_ps(_mm_set1_ps(l.radius2), _mm_mul_ps(dy, dy));
        // Not a number in the rows the disc does not meet (left < 0), which min and max pass
        // over: they give their second operand when either is not a number, and on a tie, as
        // std::min and std::max do.
        const __m128 root = _mm_sqrt_ps(left);
        low = _mm_min_ps(_mm_sub_ps(_mm_set1_ps(x), root), low);
        high = _mm_max_ps(_mm_add_ps(_mm_set1_ps(x), root), high);
    }
    if (l.segment) {
        const __m128 reached = _mm_and_ps(_mm_cmp_ps(c, _mm_set1_ps(l.reachLow), _CMP_GE_OQ),
                                          _mm_cmp_ps(c, _mm_set1_ps(l.reachHigh), _CMP_LE_OQ));
        const __m128 from =
            _mm_max_ps(Along(l.sideLow, l.sideStep, c), Along(l.overLow, l.overStep, c));
        const __m128 to =
            _mm_min_ps(Along(l.sideHigh, l.sideStep, c), Along(l.overHigh, l.overStep, c));
        const __m128 meets = _mm_and_ps(reached, _mm_cmp_ps(from, to, _CMP_LE_OQ));
        low = _mm_blendv_ps(low, _mm_min_ps(low, from), meets);
        high = _mm_blendv_ps(high, _mm_max_ps(high, to), meets);
    }
    const __m128 column = _mm_loadu_ps(PointColumns.data());
    const __m128 first =
        _mm_round_ps(_mm_sub_ps(_mm_mul_ps(low, columns), one), _MM_FROUND_TO_POS_INF);
    const __m128 last =
        _mm_round_ps(_mm_sub_ps(_mm_mul_ps(high, columns), one), _MM_FROUND_TO_NEG_INF);
    return _mm_movemask_ps(
        _mm_and_ps(_mm_cmp_ps(first, column, _CMP_LE_OQ), _mm_cmp_ps(column, last, _CMP_LE_OQ)));
}

__attribute__((target("avx2"), always_inline)) inline int PointsOf(
    const RunConflicts& conflicts, RunConflicts::Sampling sampling) {
    const ConflictPixel& p = conflicts.pixels[sampling.pixel];
    return PointsWide(Local(conflicts.sampled[sampling.stroke], p.x, p.y));
}

// Two samplings side by side, so that the processor overlaps their long chains of dependent
// steps: 51.4 ms against 52.1 one at a time, for BM_Render/freehand_default_pen's largest
// drawing on one core (9 pairs, when each sampling worked out the whole grid). The two may be of
// one pixel: each adds to its samples in turn.
__attribute__((target("avx2"))) void SampleWide(RunConflicts& conflicts) {
    const std::vector<RunConflicts::Sampling>& samplings = conflicts.samplings;
    const auto add = [&](std::size_t i, int points) {
        conflicts.pixels[samplings[i].pixel].samples |= static_cast<PixelSamples>(points);
    };
    std::size_t i = 0;
    for (; i + 2 <= samplings.size(); i += 2) {
        const int first = PointsOf(conflicts, samplings[i]);
        const int second = PointsOf(conflicts, samplings[i + 1]);
        add(i, first);
        add(i + 1, second);
    }
    if (i < samplings.size()) add(i, PointsOf(conflicts, samplings[i]));
}

bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

}  // namespace

void PassOverCovered(RunConflicts& conflicts, const std::uint8_t* coverage) {
    for (ConflictPixel& p : conflicts.pixels) {
        if (coverage[p.at] == 255) p.crossed = false;
    }
}

namespace {

void SamplePlain(RunConflicts& conflicts) {
    for (const RunConflicts::Sampling sampling : conflicts.samplings) {
        ConflictPixel& p = conflicts.pixels[sampling.pixel];
        AddSamplesPlain(Local(conflicts.sampled[sampling.stroke], p.x, p.y), p.samples);
    }
}

// Either way, no samplings are left and no strokes sampled.
template <void (*Way)(RunConflicts&)>
void SampleAll(RunConflicts& conflicts, RunStroke* strokes) {
    KeepCrossed(conflicts, strokes);
    Way(conflicts);
    conflicts.samplings.clear();
    conflicts.sampled.clear();
}

}  // namespace

std::span<const NamedSampler> Samplers() {
#if defined(__x86_64__)
    static const std::array<NamedSampler, 2> samplers = {{
        {"plain", SampleAll<SamplePlain>, true},
        {"avx2", SampleAll<SampleWide>, HasAvx2()},
    }};
#else
    static const std::array<NamedSampler, 1> samplers = {{{"plain", SampleAll<SamplePlain>, true}}};
#endif
    return samplers;
}

void Sample(RunConflicts& conflicts, RunStroke* strokes) {
    static const auto fastest = [] {
        auto best = Samplers()[0].sample;
        for (const NamedSampler& s : Samplers()) {
            // The last supported entry wins, so Samplers must list them from slowest to fastest.
            if (s.supported) best = s.sample;
        }
        return best;
    }();
    fastest(conflicts, strokes);
}

int SampledLevel(PixelSamples samples) { return (std::popcount(samples) * 255 + 2) / 4; }

}  // namespace nubiro
