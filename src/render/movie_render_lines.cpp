#include "render/movie_render_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "render/movie_render_blend.h"
#include "render/movie_render_coverage.h"
#include "render/movie_render_stroke.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace nubiro {

namespace {

// Strokes reaching at most this far are thin: nearly all their pixels lie on the outline. A
// thin stroke's row is worked out whole, its inside too: at most 2 · 8.5 = 17 pixels, three
// groups of CoverageGroup, which is about what finding a wide stroke's outline and inside costs
// a row (two meetings, each up to three square roots). Pens up to 16 pixels wide are thin, so the
// reload benchmark's freehand pens (1 to 12 pixels, BM_Reload/freehand) all take this path. The
// figure dates from the first rasteriser, without a figure kept; BM_Reload/freehand and
// BM_Render/wide_lines are the benchmarks to move it by.
constexpr double ThinReach = 8.5;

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

}  // namespace

LineRaster::LineRaster(std::uint8_t* pixels, std::size_t bytesPerLine, int width)
    : pixels_(pixels),
      bytesPerLine_(bytesPerLine),
      width_(width),
      stride_(static_cast<std::size_t>(width / CoverageGroup + 2) * CoverageGroup) {}

void LineRaster::StartBand(int top, int bottom) {
    // Every run ends with the buffers as it found them: only what a run above hid is undone.
    if (!Resize(top, bottom)) hidden_.Clear(coverage_.data());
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
    insides_.assign(size, 0);
    spans_.resize(static_cast<std::size_t>(bottom - top));
    wide_.Resize(bottom - top);
    hidden_.Resize(bottom - top, stride_, width_);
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
    // Wholly under a run above: whatever it covers stays hidden.
    if (hidden_.ColumnsHidden(stroke.left, stroke.right)) return;
    CoverageMarks& marks = union_.Add(stroke.frame);
    // A narrow stroke is worked out over its box: that costs no more than finding its spans.
    if (stroke.right - stroke.left < NarrowStrokeColumns) {
        coverBox_(stroke.frame, top, bottom, stroke.left, stroke.right, Line(top), stride_, marks);
        Touch(top, bottom, stroke.left, stroke.right);
    } else if (reach_ <= ThinReach) {
        CoverThin(stroke, top, bottom, marks);
    } else if (!RowsPassedOver(top, bottom, stroke.left, stroke.right)) {
        CoverWide(stroke, top, bottom, marks);
    }
}

// Row by row, a wide stroke's inside is one span, and only the pixels beside it are worked out.
void LineRaster::CoverWide(const PlannedStroke& stroke, int top, int bottom, CoverageMarks& marks) {
    const StrokeFrame& frame = stroke.frame;
    wide_.Start(frame, reach_, top, bottom, width_ - 1);
    for (int row = top; row <= bottom; ++row) {
        const RowSpan outline = wide_.Outline(row);
        if (outline.first > outline.last || RowPassedOver(row, outline.first, outline.last)) {
            continue;
        }
        const RowSpan inside = wide_.Inside(row, outline);
        if (inside.first > inside.last) {
            coverBox_(frame, row, row, outline.first, outline.last, Line(row), stride_, marks);
        } else {
            AddInside(row, inside);
            if (outline.first < inside.first) {
                coverBox_(frame, row, row, outline.first, inside.first - 1, Line(row), stride_,
                          marks);
            }
            if (inside.last < outline.last) {
                coverBox_(frame, row, row, inside.last + 1, outline.last, Line(row), stride_,
                          marks);
            }
        }
        Touch(row, row, outline.first, outline.last);
    }
}

void LineRaster::AddInside(int row, RowSpan inside) {
    const auto r = static_cast<std::size_t>(row - bandTop_);
    const std::size_t at = r * stride_;
    ++insides_[at + inside.first];
    --insides_[at + inside.last + 1];
    hasInsides_ = true;
    // The run's wholly covered pixels in the row, kept as one span: joined to this inside when
    // they meet, else the longer of the two.
    RowSpan& covered = runCovered_[r];
    if (inside.first <= covered.last + 1 && covered.first <= inside.last + 1) {
        covered = {std::min(covered.first, inside.first), std::max(covered.last, inside.last)};
    } else if (inside.last - inside.first > covered.last - covered.first) {
        covered = inside;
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
    for (int row = top_; row <= bottom_; ++row) LayRow(row, colour);
    for (int row = top_; row <= bottom_; ++row) {
        runCovered_[static_cast<std::size_t>(row - bandTop_)] = {0, -1};
    }
    hasInsides_ = false;
    top_ = bandBottom_;
    bottom_ = bandTop_ - 1;
    left_ = width_;
    right_ = -1;
}

void LineRaster::LayRow(int row, QRgb colour) {
    const auto r = static_cast<std::size_t>(row - bandTop_);
    const auto alpha = static_cast<std::uint32_t>(alpha_);
    const int first = left_;
    const int last = right_;
    auto* pixels = reinterpret_cast<QRgb*>(pixels_ + static_cast<std::size_t>(row) * bytesPerLine_);
    std::uint8_t* coverage = coverage_.data() + r * stride_;
    const std::uint8_t* clean = hidden_.Levels() + r * stride_;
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

bool LineRaster::StartBandUnder(const LineRaster& over) {
    if (!Resize(over.bandTop_, over.bandBottom_)) hidden_.Clear(coverage_.data());
    // Only what over's run touched, or what the runs over it hid, can be hidden: the rest of the
    // band, often nearly all of it after a short stroke, is passed over.
    PixelBox box{over.top_ - bandTop_, over.bottom_ - bandTop_, over.left_, over.right_};
    if (over.hidden_.Any()) {
        const PixelBox& above = over.hidden_.Box();
        box = {std::min(box.top, above.top), std::max(box.bottom, above.bottom),
               std::min(box.left, above.left), std::max(box.right, above.right)};
    }
    box.top = std::max(box.top, 0);
    box.bottom = std::min(box.bottom, bandBottom_ - bandTop_ - 1);
    return hidden_.HideUnder(over.coverage_.data(),
                             over.hasInsides_ ? over.insides_.data() : nullptr, box,
                             coverage_.data());
}

}  // namespace nubiro
