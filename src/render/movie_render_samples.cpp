#include "render/movie_render_samples.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace nubiro {

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

// The stroke from the pixel's corner, in single precision: small values there.
struct LocalStroke {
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

// The bits of samples that lie from low to high along a row.
std::uint16_t RowBits(float low, float high) {
    const float first = std::max(std::ceil(low * SampleColumns - 1.0f), 0.0f);
    const float last = std::min(std::floor(high * SampleColumns - 1.0f), SampleColumns - 1.0f);
    if (!(first <= last)) return 0;
    const auto from = static_cast<unsigned>(first);
    const auto to = static_cast<unsigned>(last);
    return static_cast<std::uint16_t>((2u << to) - (1u << from));
}

void AddSamplesPlain(const LocalStroke& l, PixelSamples& samples) {
    for (int i = 0; i < SampleRows; ++i) {
        const float c = (static_cast<float>(i) + 1.0f) / SampleRows;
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
        samples[static_cast<std::size_t>(i)] |= RowBits(low, high);
    }
}

#if defined(__x86_64__)
__attribute__((target("avx2"), always_inline)) inline __m256 Along(float start, float step,
                                                                   __m256 c) {
    return _mm256_add_ps(_mm256_set1_ps(start), _mm256_mul_ps(_mm256_set1_ps(step), c));
}

// The bits of the eight rows of samples, by the same operations in the same precision as the
// plain way, in 32 bits each.
static_assert(SampleRows == 8);
__attribute__((target("avx2"), always_inline)) inline __m256i RowsWide(const LocalStroke& l) {
    const __m256 zero = _mm256_setzero_ps();
    const __m256 infinity = _mm256_set1_ps(Infinity);
    const __m256 rows = _mm256_set1_ps(SampleRows);
    const __m256 columns = _mm256_set1_ps(SampleColumns);
    const __m256 half = _mm256_set1_ps(1.0f);
    const __m256 c =
        _mm256_div_ps(_mm256_setr_ps(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f), rows);
    __m256 low = infinity;
    __m256 high = _mm256_sub_ps(zero, infinity);
    for (const auto& [x, y] : {std::pair{l.ax, l.ay}, std::pair{l.bx, l.by}}) {
        const __m256 dy = _mm256_sub_ps(c, _mm256_set1_ps(y));
        const __m256 left = _mm256_sub_ps(_mm256_set1_ps(l.radius2), _mm256_mul_ps(dy, dy));
        // Not a number in the rows the disc does not meet (left < 0), which min and max pass
        // over: they give their second operand when either is not a number, and on a tie, as
        // std::min and std::max do.
        const __m256 root = _mm256_sqrt_ps(left);
        low = _mm256_min_ps(_mm256_sub_ps(_mm256_set1_ps(x), root), low);
        high = _mm256_max_ps(_mm256_add_ps(_mm256_set1_ps(x), root), high);
    }
    if (l.segment) {
        const __m256 reached =
            _mm256_and_ps(_mm256_cmp_ps(c, _mm256_set1_ps(l.reachLow), _CMP_GE_OQ),
                          _mm256_cmp_ps(c, _mm256_set1_ps(l.reachHigh), _CMP_LE_OQ));
        const __m256 from =
            _mm256_max_ps(Along(l.sideLow, l.sideStep, c), Along(l.overLow, l.overStep, c));
        const __m256 to =
            _mm256_min_ps(Along(l.sideHigh, l.sideStep, c), Along(l.overHigh, l.overStep, c));
        const __m256 meets = _mm256_and_ps(reached, _mm256_cmp_ps(from, to, _CMP_LE_OQ));
        low = _mm256_blendv_ps(low, _mm256_min_ps(low, from), meets);
        high = _mm256_blendv_ps(high, _mm256_max_ps(high, to), meets);
    }
    const __m256 from = _mm256_max_ps(
        _mm256_round_ps(_mm256_sub_ps(_mm256_mul_ps(low, columns), half), _MM_FROUND_TO_POS_INF),
        zero);
    const __m256 to = _mm256_min_ps(
        _mm256_round_ps(_mm256_sub_ps(_mm256_mul_ps(high, columns), half), _MM_FROUND_TO_NEG_INF),
        _mm256_set1_ps(SampleColumns - 1.0f));
    const __m256 some = _mm256_cmp_ps(from, to, _CMP_LE_OQ);
    // Where no sample lies between, an end may be far off or infinite: the conversion then gives
    // a shift of 32 or more, or 0x80000000, which shifts every bit out, and such a row is
    // cleared by some either way.
    const __m256i fromBit = _mm256_cvttps_epi32(from);
    const __m256i toBit = _mm256_cvttps_epi32(to);
    const __m256i bits = _mm256_sub_epi32(_mm256_sllv_epi32(_mm256_set1_epi32(2), toBit),
                                          _mm256_sllv_epi32(_mm256_set1_epi32(1), fromBit));
    return _mm256_and_si256(bits, _mm256_castps_si256(some));
}

// Adds the rows' bits to the pixel's samples.
__attribute__((target("avx2"), always_inline)) inline void AddRows(__m256i rows,
                                                                   PixelSamples& samples) {
    // Eight rows of sixteen bits, in order.
    const __m256i packed =
        _mm256_permute4x64_epi64(_mm256_packus_epi32(rows, _mm256_setzero_si256()), 0xD8);
    __m128i old;
    std::memcpy(&old, samples.data(), sizeof old);
    const __m128i joined = _mm_or_si128(old, _mm256_castsi256_si128(packed));
    std::memcpy(samples.data(), &joined, sizeof joined);
}

__attribute__((target("avx2"), always_inline)) inline __m256i RowsOf(
    const RunConflicts& conflicts, RunConflicts::Sampling sampling) {
    const ConflictPixel& p = conflicts.pixels[sampling.pixel];
    return RowsWide(Local(conflicts.sampled[sampling.stroke], p.x, p.y));
}

// Two samplings side by side, so that the processor overlaps their long chains of dependent
// steps: 51.4 ms against 52.1 one at a time, for BM_Render/freehand_default_pen's largest
// drawing on one core (9 pairs). The two may be of one pixel: each adds to its samples in turn.
__attribute__((target("avx2"))) void SampleWide(RunConflicts& conflicts) {
    const std::vector<RunConflicts::Sampling>& samplings = conflicts.samplings;
    std::size_t i = 0;
    for (; i + 2 <= samplings.size(); i += 2) {
        const __m256i first = RowsOf(conflicts, samplings[i]);
        const __m256i second = RowsOf(conflicts, samplings[i + 1]);
        AddRows(first, conflicts.pixels[samplings[i].pixel].samples);
        AddRows(second, conflicts.pixels[samplings[i + 1].pixel].samples);
    }
    if (i < samplings.size()) {
        AddRows(RowsOf(conflicts, samplings[i]), conflicts.pixels[samplings[i].pixel].samples);
    }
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
            if (s.supported) best = s.sample;
        }
        return best;
    }();
    fastest(conflicts, strokes);
}

int SampledLevel(const PixelSamples& samples) {
    const int inside = (samples[0] >> 9 & 1) + (samples[2] >> 1 & 1) + (samples[4] >> 13 & 1) +
                       (samples[6] >> 5 & 1);
    return (inside * 255 + 2) / 4;
}

}  // namespace nubiro
