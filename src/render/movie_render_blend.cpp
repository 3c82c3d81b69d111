/*
 * Mixes a colour into RGB32 pixels in whole numbers: one pixel by itself, a span at one alpha, or
 * eight pixels with a level each. The span and group forms write in place, and no state is kept
 * between calls. All three divide by 255 with the same shifts and adds, so a change to that
 * arithmetic in one has to be made in the others, or their results part.
 */
#include "render/movie_render_blend.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace nubiro {

// over laid on under with alpha from 0 to 255, red and blue worked on together.
QRgb Blend(QRgb over, QRgb under, std::uint32_t alpha) {
    const auto mix = [alpha](std::uint32_t a, std::uint32_t b, std::uint32_t mask) {
        // Divides by 255 with shifts: red 200 over 100 at alpha 128 sums to 25600 + 12700 = 38300,
        // and (38300 + 149 + 128) >> 8 is 150. A channel's sum is at most 65025, or 65407 with
        // what is added, so it never carries into its neighbour.
        const std::uint64_t sum =
            std::uint64_t{a & mask} * alpha + std::uint64_t{b & mask} * (255 - alpha);
        return static_cast<std::uint32_t>((sum + (sum >> 8 & mask) + (0x800080u & mask)) >> 8) &
               mask;
    };
    return 0xFF000000u | mix(over, under, 0xFF00FFu) | mix(over, under, 0x00FF00u);
}

// As Blend, with the colour's part worked out once.
void LaySpan(QRgb colour, std::uint32_t alpha, QRgb* begin, QRgb* end) {
    // Here the colour is stored as it is, top byte included, while the loop below sets that byte
    // to 255.
    if (alpha == 255) {
        std::fill(begin, end, colour);
        return;
    }
    const std::uint64_t under = 255 - alpha;
    const std::uint64_t redBlue = std::uint64_t{colour & 0xFF00FFu} * alpha;
    const std::uint64_t green = std::uint64_t{colour & 0x00FF00u} * alpha;
    for (QRgb* p = begin; p != end; ++p) {
        const std::uint64_t rb = (*p & 0xFF00FFu) * under + redBlue;
        const std::uint64_t g = (*p & 0x00FF00u) * under + green;
        *p = 0xFF000000u |
             (static_cast<std::uint32_t>((rb + (rb >> 8 & 0xFF00FFu) + 0x800080u) >> 8) &
              0xFF00FFu) |
             (static_cast<std::uint32_t>((g + (g >> 8 & 0x00FF00u)) >> 8) & 0x00FF00u);
    }
}

// Two pixels' channels a register, 16 bits each.
void LayGroup(QRgb colour, const std::uint8_t* coverage, QRgb* pixels) {
    std::uint64_t eight = 0;
    // Eight levels are read as one word, which ties LaidGroup to 8 and needs eight readable bytes.
    std::memcpy(&eight, coverage, sizeof eight);
    if (eight == ~std::uint64_t{0}) {  // wholly covered, as most of a dense pen's pixels are
        std::fill_n(pixels, LaidGroup, colour);
        return;
    }
#if defined(__x86_64__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    // Blue and red round to nearest, green as Blend's own arithmetic does.
    const __m128i round = _mm_setr_epi16(128, 0, 128, 0, 128, 0, 128, 0);
    const __m128i solid = _mm_set1_epi32(static_cast<int>(colour));
    const __m128i over = _mm_unpacklo_epi8(solid, zero);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i ones = _mm_cmpeq_epi8(zero, zero);
    const auto mix = [&](__m128i level, __m128i under) {
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(over, level),
                                          _mm_mullo_epi16(under, _mm_sub_epi16(full, level)));
        // At most 65025 + 254 + 128 = 65407 fits 16 bits unsigned, so the shifts must stay logical
        // ones.
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), round), 8);
    };
    for (int quarter = 0; quarter < LaidGroup; quarter += 4) {
        std::int32_t four = 0;
        std::memcpy(&four, coverage + quarter, sizeof four);
        __m128i level = _mm_cvtsi32_si128(four);
        level = _mm_unpacklo_epi8(level, level);
        level = _mm_unpacklo_epi16(level, level);  // each pixel's level in its four channels
        auto* at = reinterpret_cast<__m128i*>(pixels + quarter);
        const __m128i under = _mm_loadu_si128(at);
        const __m128i blended = _mm_or_si128(
            _mm_packus_epi16(mix(_mm_unpacklo_epi8(level, zero), _mm_unpacklo_epi8(under, zero)),
                             mix(_mm_unpackhi_epi8(level, zero), _mm_unpackhi_epi8(under, zero))),
            opaque);
        const __m128i none = _mm_cmpeq_epi8(level, zero);
        const __m128i all = _mm_cmpeq_epi8(level, ones);
        // Level 0 keeps the pixel and 255 takes the colour, bit for bit; other pixels take the
        // blend.
        _mm_storeu_si128(
            at, _mm_or_si128(_mm_andnot_si128(_mm_or_si128(none, all), blended),
                             _mm_or_si128(_mm_and_si128(none, under), _mm_and_si128(all, solid))));
    }
#else
    for (int i = 0; i < LaidGroup; ++i) {
        if (coverage[i] == 0) continue;
        pixels[i] = coverage[i] == 255 ? colour : Blend(colour, pixels[i], coverage[i]);
    }
#endif
}

}  // namespace nubiro
