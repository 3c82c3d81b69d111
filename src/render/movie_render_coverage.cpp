#include "render/movie_render_coverage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <type_traits>

#include "render/movie_render_samples.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace nubiro {

namespace {

// What a kernel that keeps no marks is given in their place.
struct NoMarks {};

template <typename Marks>
constexpr bool Marking = std::is_same_v<Marks, CoverageMarks>;

// The stroke covers pixel x of the row, at offset at, in part, as an earlier one of the run
// does: both are to add their samples. Whether their outlines cross there is told at once, while
// the pixel and the strokes are at hand.
[[gnu::noinline]] void KeepConflict(CoverageMarks& m, std::size_t at, int x, int row) {
    if (x >= m.width) return;
    const std::uint8_t count = m.counts[at];
    RunConflicts& c = *m.conflicts;
    if (count == 0) {
        const std::uint32_t owner = m.owners[at];
        if (owner == m.stroke) return;
        const auto pixel = static_cast<std::uint32_t>(c.pixels.size());
        // Set in place: a pixel made whole elsewhere and copied in was read back before its
        // parts were stored, a stall on every conflict.
        ConflictPixel& p = c.pixels.emplace_back();
        p.at = static_cast<std::uint32_t>(at);
        p.x = x;
        p.y = row;
        StartWays(p, WayFrom(*m.strokes[owner].frame, x, row),
                  WayFrom(*m.strokes[m.stroke].frame, x, row));
        c.samplings.push_back({pixel, owner});
        c.samplings.push_back({pixel, m.stroke});
        m.owners[at] = pixel;
        m.counts[at] = 1;
    } else if (count < MostConflictsAPixel) {
        m.counts[at] = count + 1;
        c.samplings.push_back({m.owners[at], m.stroke});
        AddWay(c.pixels[m.owners[at]], WayFrom(*m.strokes[m.stroke].frame, x, row));
    }
}

// The stroke gave pixel x of the row, at offset at, this level where it had old.
inline void MarkLevel(CoverageMarks& m, std::size_t at, int x, int row, std::uint8_t old,
                      std::uint8_t level) {
    if (level == 0) return;
    if (old == 0) {
        m.owners[at] = m.stroke;
        return;
    }
    if (old != 255 && level != 255) KeepConflict(m, at, x, row);
}

inline std::size_t OffsetOf(const CoverageMarks& m, const std::uint8_t* pixel) {
    return static_cast<std::size_t>(pixel - m.coverage);
}

// One pixel at a time: the reference the others are tested against.
template <typename Marks>
void CoverRowPlain(const StrokeFrame& s, int row, int first, int last, std::uint8_t* line,
                   Marks& marks) {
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
        const std::uint8_t old = line[x];
        if (level > old) line[x] = level;
        if constexpr (Marking<Marks>) {
            MarkLevel(marks, OffsetOf(marks, line + x), x, row, old, level);
        }
    }
}

// A kind of kernel over a box and over spans of rows, from its work on one row, Kind::Row.
template <typename Kind, typename Marks>
void MarkedBox(const StrokeFrame& s, int top, int bottom, int first, int last,
               std::uint8_t* coverage, std::size_t stride, Marks& marks) {
    for (int row = top; row <= bottom; ++row) {
        Kind::Row(s, row, first, last, coverage + static_cast<std::size_t>(row - top) * stride,
                  marks);
    }
}

template <typename Kind, typename Marks>
void MarkedSpans(const StrokeFrame& s, int top, int bottom, const RowSpan* spans,
                 std::uint8_t* coverage, std::size_t stride, Marks& marks) {
    for (int row = top; row <= bottom; ++row) {
        const RowSpan span = spans[row - top];
        Kind::Row(s, row, span.first, span.last,
                  coverage + static_cast<std::size_t>(row - top) * stride, marks);
    }
}

template <typename Kind>
void Box(const StrokeFrame& s, int top, int bottom, int first, int last, std::uint8_t* coverage,
         std::size_t stride) {
    NoMarks none;
    MarkedBox<Kind>(s, top, bottom, first, last, coverage, stride, none);
}

template <typename Kind>
void Spans(const StrokeFrame& s, int top, int bottom, const RowSpan* spans, std::uint8_t* coverage,
           std::size_t stride) {
    NoMarks none;
    MarkedSpans<Kind>(s, top, bottom, spans, coverage, stride, none);
}

struct Plain {
    template <typename Marks>
    static void Row(const StrokeFrame& s, int row, int first, int last, std::uint8_t* line,
                    Marks& marks) {
        CoverRowPlain(s, row, first, last, line, marks);
    }
};

#if defined(__x86_64__)

// Eight pixels at a time where the processor has AVX2. A group's levels are one long chain of
// dependent steps, so rows are worked out two at a time: the processor overlaps the chains.
struct WideFrame {
    __m256 vx, vy, inverse, reach, inverseLength;
    float fromX, fromY;
};

// How a row's pixels are worked out: beside the stroke, between its caps, the distance is the
// one to its line, |cross product| / length, with no root; elsewhere the nearest point of the
// stroke is found, and for a stroke reaching far the reciprocal root is refined once to near
// full precision, the ramp sitting at its reach. Near its line the estimate is within a
// fraction of a level.
enum class RowKind { Beside, Near, Far };

struct WideRow {
    __m256 px;     // the first group's pixel centres less the stroke's start
    __m256 py;     // the row's centre less the stroke's start
    __m256 along;  // py · vy, or py · vx beside the stroke
    std::uint8_t* line;
    int first, groups;
    int row;
};

// Keeps the conflicts of the groups noted so far, in the order they were noted.
[[gnu::noinline]] void KeepPartGroups(CoverageMarks& m) {
    for (int g = 0; g < m.partCount; ++g) {
        const PartGroup& group = m.partGroups[g];
        for (unsigned both = group.pixels; both != 0; both &= both - 1) {
            const int i = __builtin_ctz(both);
            // A pixel that has all the strokes it keeps is passed at once, as over a line drawn
            // again and again.
            const std::size_t at = group.offset + static_cast<unsigned>(i);
            if (m.counts[at] < MostConflictsAPixel) KeepConflict(m, at, group.x + i, group.row);
        }
    }
    m.partCount = 0;
}

// Keeps in marks the pixels of a group that the stroke gives a first level, and those it covers
// in part where an earlier stroke does.
__attribute__((target("avx2,fma"), always_inline)) inline void MarkGroup(
    __m128i levels, __m128i old, std::uint8_t* at, int x, int row, CoverageMarks& marks) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi8(static_cast<char>(0xFF));
    const __m128i oldNone = _mm_cmpeq_epi8(old, zero);
    const __m128i none = _mm_cmpeq_epi8(levels, zero);
    const __m128i first = _mm_andnot_si128(none, oldNone);
    const std::size_t offset = OffsetOf(marks, at);
    // Loaded, blended and stored for every group, those the stroke does not reach too: a branch
    // on whether any pixel is reached first is mispredicted so often along a thin stroke's box
    // that it costs more than the store, and a masked store is slow on some processors.
    auto* owners = reinterpret_cast<__m256i*>(marks.owners + offset);
    _mm256_storeu_si256(owners,
                        _mm256_blendv_epi8(_mm256_loadu_si256(owners),
                                           _mm256_set1_epi32(static_cast<int>(marks.stroke)),
                                           _mm256_cvtepi8_epi32(first)));
    // In part: neither none nor full, for both.
    const __m128i whole = _mm_or_si128(_mm_or_si128(oldNone, _mm_cmpeq_epi8(old, full)),
                                       _mm_or_si128(none, _mm_cmpeq_epi8(levels, full)));
    const unsigned both = static_cast<unsigned>(~_mm_movemask_epi8(whole)) & 0xFFu;
    // Noted without a branch, every group, and kept a few dozen at a time: most groups have no
    // such pixel, and a branch on each would be mispredicted wherever strokes meet.
    marks.partGroups[marks.partCount] = {static_cast<std::uint32_t>(offset), x, row, both};
    marks.partCount += both != 0 ? 1 : 0;
    if (marks.partCount == MostPartGroups) KeepPartGroups(marks);
}

template <typename Marks>
__attribute__((target("avx2,fma"), always_inline)) inline void StoreLevels(__m256 covered,
                                                                           std::uint8_t* at, int x,
                                                                           int row, Marks& marks) {
    const __m256 clamped =
        _mm256_min_ps(_mm256_max_ps(covered, _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
    const __m256i levels =
        _mm256_cvttps_epi32(_mm256_fmadd_ps(clamped, _mm256_set1_ps(255.0f), _mm256_set1_ps(0.5f)));
    const __m128i words =
        _mm_packs_epi32(_mm256_castsi256_si128(levels), _mm256_extracti128_si256(levels, 1));
    const __m128i bytes = _mm_packus_epi16(words, words);
    const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at), _mm_max_epu8(bytes, old));
    if constexpr (Marking<Marks>) MarkGroup(bytes, old, at, x, row, marks);
}

// Whether the groups from here are all wholly covered already, as most rows of a pen's long
// strokes are once a few of them cross.
bool Saturated(const std::uint8_t* at, int groups) {
    for (int g = 0; g < groups; ++g) {
        std::uint64_t levels = 0;
        std::memcpy(&levels, at + static_cast<std::ptrdiff_t>(8) * g, sizeof levels);
        if (levels != ~std::uint64_t{0}) return false;
    }
    return true;
}

template <RowKind Kind, typename Marks>
__attribute__((target("avx2,fma"), always_inline)) inline void CoverGroup(const WideFrame& w,
                                                                          const WideRow& r,
                                                                          int group, Marks& marks) {
    const int x = r.first + 8 * group;
    std::uint8_t* at = r.line + x;
    // Pixels already wholly covered by the run stay so: where strokes of a pen pile up, as at
    // every joint of a line, most groups end here.
    if (Saturated(at, 1)) return;
    const __m256 px = _mm256_add_ps(r.px, _mm256_set1_ps(8.0f * static_cast<float>(group)));
    if constexpr (Kind == RowKind::Beside) {
        const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
        const __m256 cross = _mm256_and_ps(_mm256_fmsub_ps(px, w.vy, r.along), magnitude);
        StoreLevels(_mm256_fnmadd_ps(cross, w.inverseLength, w.reach), at, x, r.row, marks);
    } else {
        __m256 t = _mm256_mul_ps(_mm256_fmadd_ps(px, w.vx, r.along), w.inverse);
        t = _mm256_min_ps(_mm256_max_ps(t, _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
        const __m256 ex = _mm256_fnmadd_ps(t, w.vx, px);
        const __m256 ey = _mm256_fnmadd_ps(t, w.vy, r.py);
        // d² · 1/√d².
        const __m256 d2 =
            _mm256_max_ps(_mm256_fmadd_ps(ex, ex, _mm256_mul_ps(ey, ey)), _mm256_set1_ps(1e-12f));
        __m256 root = _mm256_rsqrt_ps(d2);
        if constexpr (Kind == RowKind::Far) {
            root = _mm256_mul_ps(
                _mm256_mul_ps(_mm256_set1_ps(0.5f), root),
                _mm256_fnmadd_ps(_mm256_mul_ps(d2, root), root, _mm256_set1_ps(3.0f)));
        }
        StoreLevels(_mm256_sub_ps(w.reach, _mm256_mul_ps(d2, root)), at, x, r.row, marks);
    }
}

template <RowKind Kind, typename Marks>
__attribute__((target("avx2,fma"), always_inline)) inline void CoverRows(const WideFrame& w,
                                                                         const WideRow& a,
                                                                         const WideRow* b,
                                                                         Marks& marks) {
    int group = 0;
    if (b != nullptr) {
        for (const int both = std::min(a.groups, b->groups); group < both; ++group) {
            CoverGroup<Kind>(w, a, group, marks);
            CoverGroup<Kind>(w, *b, group, marks);
        }
        for (int g = group; g < b->groups; ++g) CoverGroup<Kind>(w, *b, g, marks);
    }
    for (; group < a.groups; ++group) CoverGroup<Kind>(w, a, group, marks);
}

// Rows reaching at most this far need no refined root: the processor's approximate root is good
// to 1.5 · 2^-12 of its value, so a distance on the ramp (at most the reach) is off by at most
// 16 · 1.5 / 4096 < 0.006 of a pixel, 1.5 levels of the one-pixel ramp at the very worst; on
// EveryKernelGivesThePlainKernelsCoverage's strokes it stays within a level. Beyond, a step of
// Newton's method refines the root.
constexpr float NearReach = 16.0f;

__attribute__((target("avx2,fma"), always_inline)) inline WideFrame Wide(const StrokeFrame& s) {
    return {_mm256_set1_ps(s.vx),
            _mm256_set1_ps(s.vy),
            _mm256_set1_ps(s.inverseLength2),
            _mm256_set1_ps(s.reach),
            _mm256_set1_ps(std::sqrt(s.inverseLength2)),
            s.fromX,
            s.fromY};
}

// Pixels first to last of a row, its centre and line still to be set.
__attribute__((target("avx2,fma"), always_inline)) inline WideRow RowPixels(const StrokeFrame& s,
                                                                            int first, int last) {
    const __m256 px =
        _mm256_sub_ps(_mm256_add_ps(_mm256_set1_ps(static_cast<float>(first)),
                                    _mm256_setr_ps(0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f)),
                      _mm256_set1_ps(s.fromX));
    return {px,
            _mm256_setzero_ps(),
            _mm256_setzero_ps(),
            nullptr,
            first,
            first <= last ? (last - first) / 8 + 1 : 0,
            0};
}

// Every row of a box has the same pixels and so the same kind: only the row's centre changes.
template <RowKind Kind, typename Marks>
__attribute__((target("avx2,fma"), always_inline)) inline void CoverBoxRows(
    const StrokeFrame& s, int top, int bottom, int first, int last, std::uint8_t* coverage,
    std::size_t stride, Marks& marks) {
    const WideFrame w = Wide(s);
    WideRow a = RowPixels(s, first, last);
    WideRow b = a;
    const float step = s.vy;
    for (int row = top; row <= bottom; row += 2) {
        const float y = static_cast<float>(row) + 0.5f - s.fromY;
        a.py = _mm256_set1_ps(y);
        a.along = _mm256_set1_ps(y * step);
        a.line = coverage + static_cast<std::size_t>(row - top) * stride;
        a.row = row;
        if (row == bottom) {
            CoverRows<Kind>(w, a, nullptr, marks);
        } else {
            const float next = static_cast<float>(row + 1) + 0.5f - s.fromY;
            b.py = _mm256_set1_ps(next);
            b.along = _mm256_set1_ps(next * step);
            b.line = a.line + stride;
            b.row = row + 1;
            CoverRows<Kind>(w, a, &b, marks);
        }
    }
}

template <typename Marks>
__attribute__((target("avx2,fma"))) void MarkedBoxWide(const StrokeFrame& s, int top, int bottom,
                                                       int first, int last, std::uint8_t* coverage,
                                                       std::size_t stride, Marks& marks) {
    if (first > last) return;
    if (s.reach <= NearReach) {
        CoverBoxRows<RowKind::Near>(s, top, bottom, first, last, coverage, stride, marks);
    } else {
        CoverBoxRows<RowKind::Far>(s, top, bottom, first, last, coverage, stride, marks);
    }
    if constexpr (Marking<Marks>) KeepPartGroups(marks);
}

// Rows of a long stroke lie beside it but for those near its caps: row by row, each row's kind
// found from the projections of its first and last pixel worked out, which move by a fixed step
// from row to row.
template <typename Marks>
__attribute__((target("avx2,fma"))) void MarkedSpansWide(const StrokeFrame& s, int top, int bottom,
                                                         const RowSpan* spans,
                                                         std::uint8_t* coverage, std::size_t stride,
                                                         Marks& marks) {
    const WideFrame w = Wide(s);
    const RowKind round = s.reach <= NearReach ? RowKind::Near : RowKind::Far;
    const bool segment = s.inverseLength2 > 0;
    const __m256 lanes = _mm256_setr_ps(0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f);
    constexpr float Margin = 1e-3f;
    for (int row = top; row <= bottom; ++row) {
        const RowSpan span = spans[row - top];
        if (span.first > span.last) continue;
        const int groups = ((span.last - span.first) >> 3) + 1;
        std::uint8_t* line = coverage + static_cast<std::size_t>(row - top) * stride;
        if (Saturated(line + span.first, groups)) continue;
        const float y = static_cast<float>(row) + 0.5f - s.fromY;
        const float x0 = static_cast<float>(span.first) + 0.5f - s.fromX;
        RowKind kind = round;
        if (segment) {
            const float along = y * s.vy;
            const float t0 = (x0 * s.vx + along) * s.inverseLength2;
            const float t1 = (x0 + static_cast<float>(8 * groups - 1)) * s.vx * s.inverseLength2 +
                             along * s.inverseLength2;
            if (std::min(t0, t1) > Margin && std::max(t0, t1) < 1 - Margin) kind = RowKind::Beside;
        }
        const WideRow r{
            _mm256_sub_ps(_mm256_add_ps(_mm256_set1_ps(static_cast<float>(span.first)), lanes),
                          _mm256_set1_ps(s.fromX)),
            _mm256_set1_ps(y),
            _mm256_set1_ps(kind == RowKind::Beside ? y * s.vx : y * s.vy),
            line,
            span.first,
            groups,
            row};
        switch (kind) {
            case RowKind::Beside:
                CoverRows<RowKind::Beside>(w, r, nullptr, marks);
                break;
            case RowKind::Near:
                CoverRows<RowKind::Near>(w, r, nullptr, marks);
                break;
            case RowKind::Far:
                CoverRows<RowKind::Far>(w, r, nullptr, marks);
                break;
        }
    }
    if constexpr (Marking<Marks>) KeepPartGroups(marks);
}

void CoverBoxWide(const StrokeFrame& s, int top, int bottom, int first, int last,
                  std::uint8_t* coverage, std::size_t stride) {
    NoMarks none;
    MarkedBoxWide(s, top, bottom, first, last, coverage, stride, none);
}

void CoverSpansWide(const StrokeFrame& s, int top, int bottom, const RowSpan* spans,
                    std::uint8_t* coverage, std::size_t stride) {
    NoMarks none;
    MarkedSpansWide(s, top, bottom, spans, coverage, stride, none);
}

// Four pixels at a time: what every x86-64 processor has.
template <typename Marks>
inline void CoverRowNarrow(const StrokeFrame& s, int row, int first, int last, std::uint8_t* line,
                           Marks& marks) {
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
            if constexpr (Marking<Marks>) {
                std::int32_t given = _mm_cvtsi128_si32(bytes);
                for (int i = 0; i < 4; ++i, old >>= 8, given >>= 8) {
                    MarkLevel(marks, OffsetOf(marks, line + x + i), x + i, row,
                              static_cast<std::uint8_t>(old & 0xFF),
                              static_cast<std::uint8_t>(given & 0xFF));
                }
            }
        }
    }
}

struct Narrow {
    template <typename Marks>
    static void Row(const StrokeFrame& s, int row, int first, int last, std::uint8_t* line,
                    Marks& marks) {
        CoverRowNarrow(s, row, first, last, line, marks);
    }
};

bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

#endif

}  // namespace

std::span<const NamedKernel> CoverageKernels() {
#if defined(__x86_64__)
    static const std::array<NamedKernel, 3> kernels = {{
        {"plain", Box<Plain>, Spans<Plain>, MarkedBox<Plain, CoverageMarks>,
         MarkedSpans<Plain, CoverageMarks>, true},
        {"sse2", Box<Narrow>, Spans<Narrow>, MarkedBox<Narrow, CoverageMarks>,
         MarkedSpans<Narrow, CoverageMarks>, true},
        {"avx2", CoverBoxWide, CoverSpansWide, MarkedBoxWide<CoverageMarks>,
         MarkedSpansWide<CoverageMarks>, HasAvx2()},
    }};
#else
    static const std::array<NamedKernel, 1> kernels = {
        {{"plain", Box<Plain>, Spans<Plain>, MarkedBox<Plain, CoverageMarks>,
          MarkedSpans<Plain, CoverageMarks>, true}}};
#endif
    return kernels;
}

const NamedKernel& FastestKernels() {
    static const NamedKernel& fastest = [] {
        const NamedKernel* best = &CoverageKernels()[0];
        for (const NamedKernel& k : CoverageKernels()) {
            if (k.supported) best = &k;
        }
        return std::cref(*best);
    }();
    return fastest;
}

}  // namespace nubiro
