#include "render/movie_render_coverage.h"

#include <array>
#include <cmath>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace nubiro {

namespace {

// One pixel at a time: the reference the others are tested against.
void CoverRowPlain(const StrokeFrame& s, int row, int first, int last, std::uint8_t* line) {
    const float py = static_cast<float>(row) + 0.5f - s.fromY;
    for (int x = first; x <= last; ++x) {
        const float px = static_cast<float>(x) + 0.5f - s.fromX;
        // The nearest point of the stroke, at t from 0 to 1 along it.
        float t = (px * s.vx + py * s.vy) * s.inverseLength2;
        t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
        const float ex = px - t * s.vx;
        const float ey = py - t * s.vy;
        float covered = s.reach - std::sqrt(ex * ex + ey * ey);
        covered = covered > 0.0f ? (covered < 1.0f ? covered : 1.0f) : 0.0f;
        // Rounded as the wide kernels round, by adding a half and cutting.
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        const auto level = static_cast<std::uint8_t>(covered * 255.0f + 0.5f);
        if (level > line[x]) line[x] = level;
    }
}

// A kind of kernel over a box and over spans of rows, from its work on one row.
template <void (*Row)(const StrokeFrame&, int, int, int, std::uint8_t*)>
void Box(const StrokeFrame& s, int top, int bottom, int first, int last, std::uint8_t* coverage,
         std::size_t stride) {
    for (int row = top; row <= bottom; ++row) {
        Row(s, row, first, last, coverage + static_cast<std::size_t>(row - top) * stride);
    }
}

template <void (*Row)(const StrokeFrame&, int, int, int, std::uint8_t*)>
void Spans(const StrokeFrame& s, int top, int bottom, const RowSpan* spans, std::uint8_t* coverage,
           std::size_t stride) {
    for (int row = top; row <= bottom; ++row) {
        const RowSpan span = spans[row - top];
        Row(s, row, span.first, span.last, coverage + static_cast<std::size_t>(row - top) * stride);
    }
}

#if defined(__x86_64__)

// Eight pixels at a time where the processor has AVX2.
__attribute__((target("avx2,fma"), always_inline)) inline void CoverRowWide(const StrokeFrame& s,
                                                                            int row, int first,
                                                                            int last,
                                                                            std::uint8_t* line) {
    const __m256 vx = _mm256_set1_ps(s.vx);
    const __m256 vy = _mm256_set1_ps(s.vy);
    const __m256 inverse = _mm256_set1_ps(s.inverseLength2);
    const __m256 reach = _mm256_set1_ps(s.reach);
    const __m256 zero = _mm256_setzero_ps();
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 full = _mm256_set1_ps(255.0f);
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 step = _mm256_set1_ps(8.0f);
    const __m256 three = _mm256_set1_ps(3.0f);
    const __m256 tiny = _mm256_set1_ps(1e-12f);
    const __m256 start =
        _mm256_sub_ps(_mm256_add_ps(_mm256_set1_ps(static_cast<float>(first)),
                                    _mm256_setr_ps(0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f)),
                      _mm256_set1_ps(s.fromX));
    {
        const float y = static_cast<float>(row) + 0.5f - s.fromY;
        const __m256 py = _mm256_set1_ps(y);
        const __m256 along = _mm256_set1_ps(y * s.vy);
        __m256 px = start;
        for (int x = first; x <= last; x += 8, px = _mm256_add_ps(px, step)) {
            __m256 t = _mm256_mul_ps(_mm256_fmadd_ps(px, vx, along), inverse);
            t = _mm256_min_ps(_mm256_max_ps(t, zero), one);
            const __m256 ex = _mm256_fnmadd_ps(t, vx, px);
            const __m256 ey = _mm256_fnmadd_ps(t, vy, py);
            // d² · 1/√d², the reciprocal root refined once to near full precision: the ramp sits
            // at the stroke's reach, which may be thousands of pixels.
            const __m256 d2 = _mm256_max_ps(_mm256_fmadd_ps(ex, ex, _mm256_mul_ps(ey, ey)), tiny);
            const __m256 guess = _mm256_rsqrt_ps(d2);
            const __m256 refined =
                _mm256_mul_ps(_mm256_mul_ps(half, guess),
                              _mm256_fnmadd_ps(_mm256_mul_ps(d2, guess), guess, three));
            const __m256 distance = _mm256_mul_ps(d2, refined);
            const __m256 covered =
                _mm256_min_ps(_mm256_max_ps(_mm256_sub_ps(reach, distance), zero), one);
            const __m256i levels = _mm256_cvttps_epi32(_mm256_fmadd_ps(covered, full, half));
            const __m128i words = _mm_packs_epi32(_mm256_castsi256_si128(levels),
                                                  _mm256_extracti128_si256(levels, 1));
            const __m128i bytes = _mm_packus_epi16(words, words);
            const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + x));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(line + x), _mm_max_epu8(bytes, old));
        }
    }
}

__attribute__((target("avx2,fma"))) void CoverBoxWide(const StrokeFrame& s, int top, int bottom,
                                                      int first, int last, std::uint8_t* coverage,
                                                      std::size_t stride) {
    for (int row = top; row <= bottom; ++row) {
        CoverRowWide(s, row, first, last, coverage + static_cast<std::size_t>(row - top) * stride);
    }
}

__attribute__((target("avx2,fma"))) void CoverSpansWide(const StrokeFrame& s, int top, int bottom,
                                                        const RowSpan* spans,
                                                        std::uint8_t* coverage,
                                                        std::size_t stride) {
    for (int row = top; row <= bottom; ++row) {
        const RowSpan span = spans[row - top];
        CoverRowWide(s, row, span.first, span.last,
                     coverage + static_cast<std::size_t>(row - top) * stride);
    }
}

// Four pixels at a time: what every x86-64 processor has.
inline void CoverRowNarrow(const StrokeFrame& s, int row, int first, int last, std::uint8_t* line) {
    const __m128 vx = _mm_set1_ps(s.vx);
    const __m128 vy = _mm_set1_ps(s.vy);
    const __m128 inverse = _mm_set1_ps(s.inverseLength2);
    const __m128 reach = _mm_set1_ps(s.reach);
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 full = _mm_set1_ps(255.0f);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 step = _mm_set1_ps(4.0f);
    const __m128 start = _mm_sub_ps(
        _mm_add_ps(_mm_set1_ps(static_cast<float>(first)), _mm_setr_ps(0.5f, 1.5f, 2.5f, 3.5f)),
        _mm_set1_ps(s.fromX));
    {
        const float y = static_cast<float>(row) + 0.5f - s.fromY;
        const __m128 py = _mm_set1_ps(y);
        const __m128 along = _mm_set1_ps(y * s.vy);
        __m128 px = start;
        for (int x = first; x <= last; x += 4, px = _mm_add_ps(px, step)) {
            // NaN from a dot's t becomes 0.
            __m128 t = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(px, vx), along), inverse);
            t = _mm_min_ps(_mm_max_ps(t, zero), one);
            const __m128 ex = _mm_sub_ps(px, _mm_mul_ps(t, vx));
            const __m128 ey = _mm_sub_ps(py, _mm_mul_ps(t, vy));
            const __m128 distance = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(ex, ex), _mm_mul_ps(ey, ey)));
            const __m128 covered = _mm_min_ps(_mm_max_ps(_mm_sub_ps(reach, distance), zero), one);
            const __m128i levels = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(covered, full), half));
            const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(levels, levels), levels);
            std::int32_t old = 0;
            std::memcpy(&old, line + x, sizeof old);
            const std::int32_t raised =
                _mm_cvtsi128_si32(_mm_max_epu8(bytes, _mm_cvtsi32_si128(old)));
            std::memcpy(line + x, &raised, sizeof raised);
        }
    }
}

bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

#endif

const NamedKernel& Fastest() {
    const NamedKernel* best = &CoverageKernels()[0];
    for (const NamedKernel& k : CoverageKernels()) {
        if (k.supported) best = &k;
    }
    return *best;
}

}  // namespace

std::span<const NamedKernel> CoverageKernels() {
#if defined(__x86_64__)
    static const std::array<NamedKernel, 3> kernels = {{
        {"plain", Box<CoverRowPlain>, Spans<CoverRowPlain>, true},
        {"sse2", Box<CoverRowNarrow>, Spans<CoverRowNarrow>, true},
        {"avx2", CoverBoxWide, CoverSpansWide, HasAvx2()},
    }};
#else
    static const std::array<NamedKernel, 1> kernels = {
        {{"plain", Box<CoverRowPlain>, Spans<CoverRowPlain>, true}}};
#endif
    return kernels;
}

void CoverBox(const StrokeFrame& stroke, int top, int bottom, int first, int last,
              std::uint8_t* coverage, std::size_t stride) {
    static const CoverageKernel kernel = Fastest().kernel;
    kernel(stroke, top, bottom, first, last, coverage, stride);
}

void CoverSpans(const StrokeFrame& stroke, int top, int bottom, const RowSpan* spans,
                std::uint8_t* coverage, std::size_t stride) {
    static const SpansKernel kernel = Fastest().spans;
    kernel(stroke, top, bottom, spans, coverage, stride);
}

}  // namespace nubiro
