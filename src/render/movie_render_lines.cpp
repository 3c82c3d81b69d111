#include "render/movie_render_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "render/movie_render_blend.h"
#include "render/movie_render_coverage.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace nubiro {

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// Strokes reaching at most this far are thin: nearly all their pixels lie on the outline.
constexpr double ThinReach = 8.5;

#if defined(__x86_64__)
// Widens lows to highs, in each of four rows whose centre line c meets the disc of the given
// squared radius about (x, y), to the meeting: as Capsule::Disc does it.
__attribute__((target("avx"), always_inline)) inline void MeetDisc(__m256d c, double radius2,
                                                                   double x, double y,
                                                                   __m256d& lows, __m256d& highs) {
    const __m256d zero = _mm256_setzero_pd();
    const __m256d dy = _mm256_sub_pd(c, _mm256_set1_pd(y));
    const __m256d left = _mm256_sub_pd(_mm256_set1_pd(radius2), _mm256_mul_pd(dy, dy));
    const __m256d within = _mm256_cmp_pd(left, zero, _CMP_GE_OQ);
    const __m256d half = _mm256_sqrt_pd(_mm256_max_pd(left, zero));
    lows =
        _mm256_blendv_pd(lows, _mm256_min_pd(_mm256_sub_pd(_mm256_set1_pd(x), half), lows), within);
    highs = _mm256_blendv_pd(highs, _mm256_max_pd(_mm256_add_pd(_mm256_set1_pd(x), half), highs),
                             within);
}

// start + step · c in each of four rows.
__attribute__((target("avx"), always_inline)) inline __m256d AlongLine(double start, double step,
                                                                       __m256d c) {
    return _mm256_add_pd(_mm256_set1_pd(start), _mm256_mul_pd(_mm256_set1_pd(step), c));
}
#endif

// A round-capped stroke as the points within a radius of the segment from a to b: the
// horizontal line through a row's centre meets it in one interval, the stroke being convex.
class Capsule {
  public:
    Capsule(const StrokeFrame& s, double radius)
        : ax_(s.fromX), ay_(s.fromY), bx_(s.fromX + s.vx), by_(s.fromY + s.vy) {
        const double vx = bx_ - ax_;
        const double vy = by_ - ay_;
        const double length2 = vx * vx + vy * vy;
        segment_ = length2 > 0;
        length_ = std::sqrt(length2);
        // Between the caps: within radius of the segment's line, x from side0 + sideStep · c to
        // side1 + sideStep · c; and over the segment, from over0 + overStep · c to over1 + ...
        if (vy != 0) {
            sideStep_ = vx / vy;
            sideAt0_ = ax_ - ay_ * sideStep_;
        } else {
            sideStep_ = 0;
            side0_ = -Infinity;
            side1_ = Infinity;
            flat_ = true;
        }
        SetRadius(radius);
        if (vx != 0) {
            overStep_ = -vy / vx;
            const double at0 = ax_ + ay_ * vy / vx;
            const double at1 = ax_ + (length2 + ay_ * vy) / vx;
            over0_ = std::min(at0, at1);
            over1_ = std::max(at0, at1);
        } else {
            overStep_ = 0;
            over0_ = -Infinity;
            over1_ = Infinity;
            upright_ = true;
            uprightLow_ = std::min(ay_, by_);
            uprightHigh_ = std::max(ay_, by_);
        }
    }

    // The same stroke within another radius: only what the radius moves is worked out again.
    Capsule(const Capsule& stroke, double radius) : Capsule(stroke) { SetRadius(radius); }

    // Where the line y = c lies within the radius of the stroke; low > high when nowhere.
    void Meet(double c, double& low, double& high) const {
        low = Infinity;
        high = -Infinity;
        Disc(ax_, ay_, c, low, high);
        Disc(bx_, by_, c, low, high);
        if (!segment_) return;
        if (flat_ && std::abs(c - ay_) > flatReach_) return;
        if (upright_ && (c < uprightLow_ || c > uprightHigh_)) return;
        const double from = std::max(side0_ + sideStep_ * c, over0_ + overStep_ * c);
        const double to = std::min(side1_ + sideStep_ * c, over1_ + overStep_ * c);
        if (from <= to) {
            low = std::min(low, from);
            high = std::max(high, to);
        }
    }

    // Meet for the centre lines of rows top to bottom, into low and high from [0].
    void MeetRows(int top, int bottom, double* low, double* high) const {
        int row = top;
#if defined(__x86_64__)
        if (HasAvx()) row = MeetRowsAvx(top, bottom, low, high);
#endif
        for (; row <= bottom; ++row) Meet(row + 0.5, low[row - top], high[row - top]);
    }

  private:
    void SetRadius(double radius) {
        radius_ = radius;
        radius2_ = radius * radius;
        if (flat_) {
            flatReach_ = radius;
            return;
        }
        const double reach = radius * length_;
        const double vy = std::abs(by_ - ay_);
        side0_ = sideAt0_ - reach / vy;
        side1_ = sideAt0_ + reach / vy;
    }

#if defined(__x86_64__)
    static bool HasAvx() {
        static const bool has = [] {
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx") != 0;
        }();
        return has;
    }

    // Four rows at a time, by the same operations as Meet in the same precision (no fused
    // multiply-adds), so that every row meets the stroke exactly where Meet finds it; the row
    // after the last one done.
    __attribute__((target("avx"))) int MeetRowsAvx(int top, int bottom, double* low,
                                                   double* high) const {
        const __m256d infinity = _mm256_set1_pd(Infinity);
        const __m256d zero = _mm256_setzero_pd();
        int row = top;
        for (; row + 3 <= bottom; row += 4) {
            const __m256d c =
                _mm256_add_pd(_mm256_set_pd(row + 3, row + 2, row + 1, row), _mm256_set1_pd(0.5));
            __m256d lows = infinity;
            __m256d highs = _mm256_sub_pd(zero, infinity);
            // A cap's disc meets the rows only near its centre: along a long stroke the roots
            // are passed by, rows beyond its radius (and a row more) being met by neither.
            const double first = row + 0.5;
            const double last = row + 3.5;
            for (const auto& [x, y] : {std::pair{ax_, ay_}, std::pair{bx_, by_}}) {
                if (last >= y - radius_ - 1 && first <= y + radius_ + 1) {
                    MeetDisc(c, radius2_, x, y, lows, highs);
                }
            }
            if (segment_) {
                // Rows the band between the caps reaches: all but those a level or upright
                // stroke's line does not.
                __m256d reached = _mm256_cmp_pd(zero, zero, _CMP_EQ_OQ);
                if (flat_) {
                    const __m256d away = _mm256_sub_pd(c, _mm256_set1_pd(ay_));
                    const __m256d distance = _mm256_max_pd(away, _mm256_sub_pd(zero, away));
                    reached = _mm256_cmp_pd(distance, _mm256_set1_pd(flatReach_), _CMP_LE_OQ);
                }
                if (upright_) {
                    reached =
                        _mm256_and_pd(_mm256_cmp_pd(c, _mm256_set1_pd(uprightLow_), _CMP_GE_OQ),
                                      _mm256_cmp_pd(c, _mm256_set1_pd(uprightHigh_), _CMP_LE_OQ));
                }
                const __m256d from =
                    _mm256_max_pd(AlongLine(over0_, overStep_, c), AlongLine(side0_, sideStep_, c));
                const __m256d to =
                    _mm256_min_pd(AlongLine(over1_, overStep_, c), AlongLine(side1_, sideStep_, c));
                const __m256d meets = _mm256_and_pd(reached, _mm256_cmp_pd(from, to, _CMP_LE_OQ));
                lows = _mm256_blendv_pd(lows, _mm256_min_pd(from, lows), meets);
                highs = _mm256_blendv_pd(highs, _mm256_max_pd(to, highs), meets);
            }
            _mm256_storeu_pd(low + (row - top), lows);
            _mm256_storeu_pd(high + (row - top), highs);
        }
        return row;
    }
#endif

    void Disc(double x, double y, double c, double& low, double& high) const {
        const double dy = c - y;
        const double left = radius2_ - dy * dy;
        if (left < 0) return;
        const double half = std::sqrt(left);
        low = std::min(low, x - half);
        high = std::max(high, x + half);
    }

    double ax_, ay_, bx_, by_, radius_ = 0, radius2_ = 0;
    bool segment_ = false;
    double length_ = 0;
    double sideStep_ = 0, sideAt0_ = 0, side0_ = 0, side1_ = 0;
    bool flat_ = false;  // level: within radius of its line only near the line's own row
    double flatReach_ = 0;
    double overStep_ = 0, over0_ = 0, over1_ = 0;
    bool upright_ = false;
    double uprightLow_ = 0, uprightHigh_ = 0;
};

// No inside starts or ends in the group of pixels from here.
bool NoInsides(const std::int32_t* insides) {
    std::int32_t any = 0;
    for (int i = 0; i < CoverageGroup; ++i) any |= insides[i];
    return any == 0;
}

// No coverage but what the run started from and no inside starting or ending in the group of
// pixels from here.
bool Untouched(const std::uint8_t* coverage, const std::uint8_t* clean,
               const std::int32_t* insides) {
    return std::memcmp(coverage, clean, CoverageGroup) == 0 && NoInsides(insides);
}

// The pixels of rows 0 to rows - 1 whose centres lie from firstAt + r · slope to lastAt +
// r · slope, cut to box, and the leftmost and rightmost of them. Four rows at a time where the
// processor allows: each row's ends are rounded by truncating values clamped small and positive.
void ThinSpans(float firstAt, float lastAt, float slope, RowSpan box, int rows, RowSpan* spans,
               int& leftmost, int& rightmost) {
    // Clamped to the box widened by a pixel, so that the cuts see small values.
    const float low = static_cast<float>(box.first) - 1;
    const float high = static_cast<float>(box.last) + 1;
    int r = 0;
#if defined(__x86_64__)
    const __m128 lowest = _mm_set1_ps(low);
    const __m128 highest = _mm_set1_ps(high);
    const __m128 two = _mm_set1_ps(2.0f);
    const __m128i twos = _mm_set1_epi32(2);
    const __m128i left = _mm_set1_epi32(box.first);
    const __m128i right = _mm_set1_epi32(box.last);
    const auto larger = [](__m128i a, __m128i b) {
        const __m128i more = _mm_cmpgt_epi32(a, b);
        return _mm_or_si128(_mm_and_si128(more, a), _mm_andnot_si128(more, b));
    };
    const auto smaller = [](__m128i a, __m128i b) {
        const __m128i less = _mm_cmplt_epi32(a, b);
        return _mm_or_si128(_mm_and_si128(less, a), _mm_andnot_si128(less, b));
    };
    __m128i most = _mm_set1_epi32(rightmost);
    __m128i least = _mm_set1_epi32(leftmost);
    for (; r + 4 <= rows; r += 4) {
        const __m128 steps =
            _mm_mul_ps(_mm_add_ps(_mm_set1_ps(static_cast<float>(r)), _mm_setr_ps(0, 1, 2, 3)),
                       _mm_set1_ps(slope));
        const __m128 from =
            _mm_min_ps(_mm_max_ps(_mm_add_ps(_mm_set1_ps(firstAt), steps), lowest), highest);
        const __m128 to =
            _mm_min_ps(_mm_max_ps(_mm_add_ps(_mm_set1_ps(lastAt), steps), lowest), highest);
        __m128i first = _mm_sub_epi32(_mm_cvttps_epi32(_mm_add_ps(from, two)), twos);
        // Up by one where the cut fell short: the mask is -1 there.
        first = _mm_sub_epi32(first, _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(first), from)));
        const __m128i last = _mm_sub_epi32(_mm_cvttps_epi32(_mm_add_ps(to, two)), twos);
        first = larger(first, left);
        const __m128i cut = smaller(last, right);
        least = smaller(least, first);
        most = larger(most, cut);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(spans + r), _mm_unpacklo_epi32(first, cut));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(spans + r + 2), _mm_unpackhi_epi32(first, cut));
    }
    alignas(16) std::array<std::int32_t, 4> lanes{};
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes.data()), least);
    leftmost = *std::min_element(lanes.begin(), lanes.end());
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes.data()), most);
    rightmost = *std::max_element(lanes.begin(), lanes.end());
#endif
    for (; r < rows; ++r) {
        const float step = static_cast<float>(r) * slope;
        const float from = std::min(std::max(firstAt + step, low), high);
        const float to = std::min(std::max(lastAt + step, low), high);
        int first = static_cast<int>(from + 2.0f) - 2;
        first += static_cast<float>(first) < from ? 1 : 0;
        const int last = static_cast<int>(to + 2.0f) - 2;
        spans[r] = {std::max(first, box.first), std::min(last, box.last)};
        leftmost = std::min(leftmost, spans[r].first);
        rightmost = std::max(rightmost, spans[r].last);
    }
}

// 255 for each pixel of a row of groups groups that a run's levels or insides cover wholly, 0
// for the others; insides none when the run has no insides.
void HiddenRow(const std::uint8_t* levels, const std::int32_t* insides, int groups,
               std::uint8_t* hidden) {
    const int pixels = groups * CoverageGroup;
    if (insides == nullptr) {
        int x = 0;
#if defined(__x86_64__)
        const __m128i whole = _mm_set1_epi8(static_cast<char>(0xFF));
        for (; x + 16 <= pixels; x += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(levels + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(hidden + x), _mm_cmpeq_epi8(v, whole));
        }
#endif
        for (; x < pixels; ++x) hidden[x] = levels[x] == 255 ? 255 : 0;
        return;
    }
    std::int32_t inside = 0;
    for (int x = 0; x < pixels; ++x) {
        inside += insides[x];
        hidden[x] = inside > 0 || levels[x] == 255 ? 255 : 0;
    }
}

}  // namespace

LineRaster::LineRaster(std::uint8_t* pixels, std::size_t bytesPerLine, int width)
    : pixels_(pixels),
      bytesPerLine_(bytesPerLine),
      width_(width),
      stride_(static_cast<std::size_t>(width / CoverageGroup + 2) * CoverageGroup),
      groupWords_(stride_ / CoverageGroup / 64 + 1) {}

void LineRaster::StartBand(int top, int bottom) {
    // Every run ends with the buffers as it found them: only what a run above hid is undone.
    if (!Resize(top, bottom)) ClearHidden();
    hiddenTop_ = 0;
    hiddenBottom_ = -1;
    hiddenColumns_.clear();
}

void LineRaster::ClearHidden() {
    for (int row = hiddenTop_; row <= hiddenBottom_; ++row) {
        const std::size_t at = static_cast<std::size_t>(row) * stride_;
        std::fill(clean_.begin() + at + hiddenLeft_, clean_.begin() + at + hiddenRight_ + 1, 0);
        std::fill(coverage_.begin() + at + hiddenLeft_, coverage_.begin() + at + hiddenRight_ + 1,
                  0);
    }
}

bool LineRaster::Resize(int top, int bottom) {
    bandTop_ = top;
    bandBottom_ = bottom;
    top_ = bottom;
    bottom_ = top - 1;
    left_ = width_;
    right_ = -1;
    const std::size_t size = stride_ * static_cast<std::size_t>(bottom - top);
    if (coverage_.size() == size) return false;
    coverage_.assign(size, 0);
    clean_.assign(size, 0);
    insides_.assign(size, 0);
    spans_.resize(static_cast<std::size_t>(bottom - top));
    meets_.resize(4 * spans_.size());
    hiddenRows_.resize(spans_.size());
    runCovered_.assign(spans_.size(), RowSpan{0, -1});
    return true;
}

void LineRaster::BeginRun(const LineRun& run) {
    union_.Start(coverage_.data(), coverage_.size(), width_);
    colour_ = run.colour;
    alpha_ = run.alpha;
    reach_ = run.reach;
}

void LineRaster::AddStroke(const PlannedStroke& stroke) {
    const int top = std::max(stroke.top, bandTop_);
    const int bottom = std::min(stroke.bottom, bandBottom_ - 1);
    if (top > bottom) return;
    const StrokeFrame& frame = stroke.frame;
    const int left = stroke.left;
    const int right = stroke.right;
    // Wholly under a run above: whatever it covers stays hidden.
    if (!hiddenColumns_.empty() && Hidden(left, right)) return;
    CoverageMarks& marks = union_.Add(frame);
    // A narrow stroke is worked out over its box: that costs no more than finding its spans.
    if (right - left < NarrowStrokeColumns) {
        coverBox_(frame, top, bottom, left, right, Line(top), stride_, marks);
        Touch(top, bottom, left, right);
        return;
    }
    if (reach_ <= ThinReach) {
        CoverThin(stroke, top, bottom, marks);
        return;
    }
    if (RowsPassedOver(top, bottom, left, right)) return;
    // Where the rows meet the stroke and its inside, found for all of them at once; the inside
    // only once a row is not passed over, as few are where pens pile up.
    const Capsule outer(frame, reach_);
    const auto rows = static_cast<std::size_t>(bottom - top + 1);
    double* outerLow = meets_.data();
    double* outerHigh = outerLow + rows;
    double* innerLow = outerHigh + rows;
    double* innerHigh = innerLow + rows;
    outer.MeetRows(top, bottom, outerLow, outerHigh);
    bool innerMet = false;
    for (int row = top; row <= bottom; ++row) {
        const auto r = static_cast<std::size_t>(row - top);
        int first = 0, last = 0;
        PixelsBetween(outerLow[r], outerHigh[r], width_ - 1, first, last);
        if (first > last || RowPassedOver(row, first, last)) continue;
        RowSpan& covered = runCovered_[static_cast<std::size_t>(row - bandTop_)];
        if (!innerMet) {
            // Pixels within reach - 1 of the stroke are wholly covered: one span a row.
            Capsule(outer, reach_ - 1).MeetRows(top, bottom, innerLow, innerHigh);
            innerMet = true;
        }
        int inFirst = 0, inLast = 0;
        PixelsBetween(innerLow[r], innerHigh[r], width_ - 1, inFirst, inLast);
        inFirst = std::max(inFirst, first);
        inLast = std::min(inLast, last);
        if (inFirst > inLast) {
            coverBox_(frame, row, row, first, last, Line(row), stride_, marks);
        } else {
            const std::size_t at = static_cast<std::size_t>(row - bandTop_) * stride_;
            ++insides_[at + inFirst];
            --insides_[at + inLast + 1];
            hasInsides_ = true;
            // The run's wholly covered pixels in the row, kept as one span: joined to this
            // inside when they meet, else the longer of the two.
            if (inFirst <= covered.last + 1 && covered.first <= inLast + 1) {
                covered = {std::min(covered.first, inFirst), std::max(covered.last, inLast)};
            } else if (inLast - inFirst > covered.last - covered.first) {
                covered = {inFirst, inLast};
            }
            if (first < inFirst)
                coverBox_(frame, row, row, first, inFirst - 1, Line(row), stride_, marks);
            if (inLast < last)
                coverBox_(frame, row, row, inLast + 1, last, Line(row), stride_, marks);
        }
        Touch(row, row, first, last);
    }
}

bool LineRaster::RowsPassedOver(int top, int bottom, int left, int right) const {
    // A pixel wider than the box: a row's meeting with the stroke, in single precision, may
    // reach a pixel past it.
    const int from = std::max(left - 1, 0);
    const int to = std::min(right + 1, width_ - 1);
    for (int row = top; row <= bottom; ++row) {
        if (!RowPassedOver(row, from, to)) return false;
    }
    return true;
}

// A thin stroke's pixels are all near its outline: each row is worked out over the band that
// the stroke's reach sweeps about its centre line at the row's centre, cut to its box, found
// without a root or a division per row.
void LineRaster::CoverThin(const PlannedStroke& stroke, int top, int bottom, CoverageMarks& marks) {
    const StrokeFrame& frame = stroke.frame;
    const int left = stroke.left;
    const int right = stroke.right;
    if (frame.vy == 0) {
        coverBox_(frame, top, bottom, left, right, Line(top), stride_, marks);
        Touch(top, bottom, left, right);
        return;
    }
    // Single precision is ample here: the band's edges lie where the coverage is already 0, so a
    // pixel more or less there changes no level.
    const float slope = stroke.slope;
    const float halfBand = stroke.halfBand;
    const float firstAt =
        frame.fromX - (frame.fromY - static_cast<float>(top) - 0.5f) * slope - halfBand - 0.5f;
    const float lastAt = firstAt + 2 * halfBand;
    RowSpan* spans = spans_.data();
    int leftmost = right + 1;
    int rightmost = left - 1;
    ThinSpans(firstAt, lastAt, slope, {left, right}, bottom - top + 1, spans, leftmost, rightmost);
    Touch(top, bottom, leftmost, rightmost);
    coverSpans_(frame, top, bottom, spans, Line(top), stride_, marks);
}

void LineRaster::CoverAll() {
    for (int row = bandTop_; row < bandBottom_; ++row) {
        const std::size_t at = static_cast<std::size_t>(row - bandTop_) * stride_;
        ++insides_[at];
        --insides_[at + static_cast<std::size_t>(width_)];
        hasInsides_ = true;
        Touch(row, row, 0, width_ - 1);
    }
}

std::uint8_t* LineRaster::Line(int row) {
    return coverage_.data() + static_cast<std::size_t>(row - bandTop_) * stride_;
}

void LineRaster::EndRun() {
    union_.Join();
    const QRgb colour = 0xFF000000u | colour_;
    const auto alpha = static_cast<std::uint32_t>(alpha_);
    for (int row = top_; row <= bottom_; ++row) {
        const auto r = static_cast<std::size_t>(row - bandTop_);
        const int first = left_;
        const int last = right_;
        auto* pixels =
            reinterpret_cast<QRgb*>(pixels_ + static_cast<std::size_t>(row) * bytesPerLine_);
        std::uint8_t* coverage = coverage_.data() + r * stride_;
        const std::uint8_t* clean = clean_.data() + r * stride_;
        std::int32_t* insides = insides_.data() + r * stride_;
        std::int32_t inside = 0;
        for (int x = first; x <= last; ++x) {
            // A run's span is wide while its pixels are few: untouched pixels are passed by the
            // group. The buffers have room for a group past the last pixel.
            if (inside == 0 && Untouched(coverage + x, clean + x, insides + x)) {
                x += CoverageGroup - 1;
                continue;
            }
            static_assert(LaidGroup == CoverageGroup);
            if (inside == 0 && alpha == 255 && x + CoverageGroup - 1 <= last &&
                NoInsides(insides + x)) {
                LayGroup(colour, coverage + x, pixels + x);
                x += CoverageGroup - 1;
                continue;
            }
            inside += insides[x];
            insides[x] = 0;
            if (inside > 0) {
                // Wholly covered up to where the next inside starts or ends: laid on as a span.
                int end = x + 1;
                while (end <= last && insides[end] == 0) ++end;
                LaySpan(colour, (255 * alpha + 127) / 255, pixels + x, pixels + end);
                x = end - 1;
                continue;
            }
            const std::uint32_t covered = coverage[x];
            if (covered == 0) continue;
            const std::uint32_t level = (covered * alpha + 127) / 255;
            pixels[x] = level == 255 ? colour : Blend(colour, pixels[x], level);
        }
        insides[last + 1] = 0;
        // With the padding: a kernel's last group may have reached past the last pixel.
        std::copy(clean + first, clean + last + 1 + CoverageGroup, coverage + first);
    }
    for (int row = top_; row <= bottom_; ++row) {
        runCovered_[static_cast<std::size_t>(row - bandTop_)] = {0, -1};
    }
    hasInsides_ = false;
    top_ = bandBottom_;
    bottom_ = bandTop_ - 1;
    left_ = width_;
    right_ = -1;
}

bool LineRaster::StartBandUnder(const LineRaster& over) {
    if (!Resize(over.bandTop_, over.bandBottom_)) ClearHidden();
    // Only what over's run touched, or what the runs over it hid, can be hidden: the rest of the
    // band, often nearly all of it after a short stroke, is passed over.
    const bool noneAbove = over.hiddenTop_ > over.hiddenBottom_;
    const int top =
        std::max(noneAbove ? over.top_ : std::min(over.top_, bandTop_ + over.hiddenTop_), bandTop_);
    const int bottom =
        std::min(noneAbove ? over.bottom_ : std::max(over.bottom_, bandTop_ + over.hiddenBottom_),
                 bandBottom_ - 1);
    const int left = std::max(noneAbove ? over.left_ : std::min(over.left_, over.hiddenLeft_), 0);
    const int right = noneAbove ? over.right_ : std::max(over.right_, over.hiddenRight_);
    const int groups = (width_ + CoverageGroup - 1) / CoverageGroup;
    const int firstGroup = left / CoverageGroup;
    const int endGroup = std::min(right / CoverageGroup + 1, groups);
    const bool everyRow = top == bandTop_ && bottom == bandBottom_ - 1;
    hiddenColumns_.assign(groupWords_, 0);
    std::fill(hiddenRows_.begin(), hiddenRows_.end(), RowSpan{0, -1});
    if (top > bottom || firstGroup >= endGroup) {
        hiddenTop_ = 0;
        hiddenBottom_ = -1;
        return false;
    }
    hiddenTop_ = top - bandTop_;
    hiddenBottom_ = bottom - bandTop_;
    hiddenLeft_ = firstGroup * CoverageGroup;
    hiddenRight_ = endGroup * CoverageGroup - 1;
    // A group is hidden when it is in every row of the band.
    for (int g = firstGroup; everyRow && g < endGroup; ++g) {
        hiddenColumns_[static_cast<std::size_t>(g / 64)] |= std::uint64_t{1} << (g % 64);
    }
    // The last group's pixels in the picture, one byte each.
    const int edge = width_ - (groups - 1) * CoverageGroup;
    const std::uint64_t inPicture = ~std::uint64_t{0} >> (64 - 8 * edge);
    bool all = everyRow && firstGroup == 0 && endGroup == groups;
    for (int row = top; row <= bottom; ++row) {
        const std::size_t at = static_cast<std::size_t>(row - bandTop_) * stride_ + hiddenLeft_;
        std::uint8_t* clean = clean_.data() + at;
        HiddenRow(over.coverage_.data() + at,
                  over.hasInsides_ ? over.insides_.data() + at : nullptr, endGroup - firstGroup,
                  clean);
        // The row's longest run of wholly hidden groups, and its first group.
        int longest = 0, longestFrom = 0, run = 0;
        for (int g = firstGroup; g < endGroup; ++g) {
            std::uint64_t hidden = 0;
            std::memcpy(&hidden,
                        clean + static_cast<std::ptrdiff_t>(g - firstGroup) * CoverageGroup,
                        sizeof hidden);
            const std::uint64_t wanted = g == groups - 1 ? inPicture : ~std::uint64_t{0};
            if ((hidden & wanted) != wanted) {
                hiddenColumns_[static_cast<std::size_t>(g / 64)] &= ~(std::uint64_t{1} << (g % 64));
                all = false;
                run = 0;
            } else if (++run > longest) {
                longest = run;
                longestFrom = g - run + 1;
            }
        }
        if (longest > 0) {
            hiddenRows_[static_cast<std::size_t>(row - bandTop_)] = {
                longestFrom * CoverageGroup, (longestFrom + longest) * CoverageGroup - 1};
        }
        std::copy(clean, clean + (endGroup - firstGroup) * CoverageGroup, coverage_.data() + at);
    }
    return all;
}

bool LineRaster::Hidden(int left, int right) const {
    const auto first = static_cast<unsigned>(left) / CoverageGroup;
    const auto last = static_cast<unsigned>(right) / CoverageGroup;
    for (unsigned word = first / 64; word <= last / 64; ++word) {
        // The groups of this word from first to last.
        const unsigned from = std::max(first, word * 64) % 64;
        const unsigned to = std::min(last, word * 64 + 63) % 64;
        const std::uint64_t wanted = (~std::uint64_t{0} >> (63 - to)) & (~std::uint64_t{0} << from);
        if ((hiddenColumns_[word] & wanted) != wanted) return false;
    }
    return true;
}

}  // namespace nubiro
