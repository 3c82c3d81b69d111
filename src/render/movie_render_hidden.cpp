/*
 * Keeps, for a band of rows, a byte map of the pixels an opaque run above covers wholly, with two
 * summaries that tell quickly whether a stroke's pixels are hidden. HideUnder fills the map from
 * the upper run's levels and insides, one HideRow a row, and copies it into the coverage the next
 * run starts from. HideRow derives the row's longest hidden span from the bytes just written and
 * strikes out column bits. Resize comes first, and Clear or Resize must come between two HideUnder
 * calls, since the new box replaces the old without wiping its pixels.
 */
#include "render/movie_render_hidden.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace nubiro {

namespace {

// 255 for each pixel of a row of groups groups that a run's levels or insides cover wholly, 0
// for the others; insides none when the run has no insides.
void HiddenRow(const std::uint8_t* levels, const std::int32_t* insides, int groups,
               std::uint8_t* hidden) {
    const int pixels = groups * CoverageGroup;
    if (insides == nullptr) {
        int x = 0;
#if defined(__x86_64__)
        const __m128i whole = _mm_set1_epi8(static_cast<char>(0xFF));
        // Full vectors only; the loop below takes the remainder, so 24 pixels make one pass of 16
        // and 8 single steps.
        for (; x + 16 <= pixels; x += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(levels + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(hidden + x), _mm_cmpeq_epi8(v, whole));
        }
#endif
        for (; x < pixels; ++x) hidden[x] = levels[x] == 255 ? 255 : 0;
        return;
    }
    // The sum starts at the box's left column, so no inside may begin left of it. With +1 at pixel
    // 2 and -1 at pixel 5, pixels 2 to 4 become 255.
    std::int32_t inside = 0;
    for (int x = 0; x < pixels; ++x) {
        inside += insides[x];
        hidden[x] = inside > 0 || levels[x] == 255 ? 255 : 0;
    }
}

constexpr std::uint64_t Bit(int group) { return std::uint64_t{1} << (group % 64); }

}  // namespace

void HiddenPixels::Resize(int rows, std::size_t stride, int width) {
    stride_ = stride;
    width_ = width;
    levels_.assign(static_cast<std::size_t>(rows) * stride, 0);
    // Old spans may survive this, but RowHides reads none while the box is empty and HideUnder
    // resets them.
    rows_.resize(static_cast<std::size_t>(rows));
    columns_.assign(stride / CoverageGroup / 64 + 1, 0);
    box_ = {};
}

void HiddenPixels::Clear(std::uint8_t* coverage) {
    for (int row = box_.top; row <= box_.bottom; ++row) {
        const std::size_t at = static_cast<std::size_t>(row) * stride_;
        const std::size_t pixels = static_cast<std::size_t>(box_.right - box_.left) + 1;
        std::memset(levels_.data() + at + box_.left, 0, pixels);
        std::memset(coverage + at + box_.left, 0, pixels);
    }
    box_ = {};
    std::fill(columns_.begin(), columns_.end(), 0);
}

bool HiddenPixels::HideUnder(const std::uint8_t* levels, const std::int32_t* insides, PixelBox box,
                             std::uint8_t* coverage) {
    const int groups = (width_ + CoverageGroup - 1) / CoverageGroup;
    const int firstGroup = std::max(box.left, 0) / CoverageGroup;
    const int endGroup = std::min(box.right / CoverageGroup + 1, groups);
    std::fill(rows_.begin(), rows_.end(), RowSpan{0, -1});
    if (box.Empty() || firstGroup >= endGroup) return false;
    // Widened to whole groups: columns 10 to 17 become 8 to 23.
    box_ = {box.top, box.bottom, firstGroup * CoverageGroup, endGroup * CoverageGroup - 1};
    // A group is hidden in every row only when the box spans every row.
    const bool everyRow = box.top == 0 && box.bottom == static_cast<int>(rows_.size()) - 1;
    // Set provisionally: HideRow clears a group's bit at any row that fails it, and no later row
    // sets it again.
    for (int g = firstGroup; everyRow && g < endGroup; ++g) columns_[g / 64] |= Bit(g);
    bool all = everyRow && firstGroup == 0 && endGroup == groups;
    for (int row = box.top; row <= box.bottom; ++row) {
        const std::size_t at = static_cast<std::size_t>(row) * stride_ + box_.left;
        // The call stands before the && so that it still runs after a row has failed; its writes
        // are needed for each row.
        all = HideRow(row, levels + at, insides == nullptr ? nullptr : insides + at, firstGroup,
                      endGroup) &&
              all;
        std::copy(levels_.data() + at, levels_.data() + at + (box_.right - box_.left + 1),
                  coverage + at);
    }
    return all;
}

bool HiddenPixels::HideRow(int row, const std::uint8_t* levels, const std::int32_t* insides,
                           int firstGroup, int endGroup) {
    const int groups = (width_ + CoverageGroup - 1) / CoverageGroup;
    const int left = firstGroup * CoverageGroup;
    std::uint8_t* hidden = levels_.data() + static_cast<std::size_t>(row) * stride_ + left;
    HiddenRow(levels, insides, endGroup - firstGroup, hidden);
    // The last group's pixels in the picture, one byte each.
    const int edge = width_ - (groups - 1) * CoverageGroup;
    // For a width of 20, edge is 4 and the mask keeps the low four bytes, the first four pixels in
    // little-endian order. Padding thus cannot make the last group fail.
    const std::uint64_t inPicture = ~std::uint64_t{0} >> (64 - 8 * edge);
    // The row's longest run of wholly hidden groups, and its first group.
    bool all = true;
    int longest = 0, longestFrom = 0, run = 0;
    for (int g = firstGroup; g < endGroup; ++g) {
        std::uint64_t word = 0;
        std::memcpy(&word, hidden + static_cast<std::ptrdiff_t>(g - firstGroup) * CoverageGroup,
                    sizeof word);
        const std::uint64_t wanted = g == groups - 1 ? inPicture : ~std::uint64_t{0};
        if ((word & wanted) != wanted) {
            columns_[g / 64] &= ~Bit(g);
            all = false;
            run = 0;
        } else if (++run > longest) {
            longest = run;
            longestFrom = g - run + 1;
        }
    }
    if (longest > 0) {
        // If groups 2, 3, 5, 6 and 7 are hidden, the span is pixels 40 to 63. A query within the
        // shorter run answers false, which costs work but changes no pixel.
        rows_[static_cast<std::size_t>(row)] = {longestFrom * CoverageGroup,
                                                (longestFrom + longest) * CoverageGroup - 1};
    }
    return all;
}

bool HiddenPixels::ColumnsHidden(int left, int right) const {
    if (!Any()) return false;
    const auto first = static_cast<unsigned>(left) / CoverageGroup;
    const auto last = static_cast<unsigned>(right) / CoverageGroup;
    for (unsigned word = first / 64; word <= last / 64; ++word) {
        // The groups of this word from first to last.
        const unsigned from = std::max(first, word * 64) % 64;
        const unsigned to = std::min(last, word * 64 + 63) % 64;
        // For groups 60 to 70, word 0 wants bits 60 to 63 and word 1 bits 0 to 6. Both shifts stay
        // within 0 to 63.
        const std::uint64_t wanted = (~std::uint64_t{0} >> (63 - to)) & (~std::uint64_t{0} << from);
        if ((columns_[word] & wanted) != wanted) return false;
    }
    return true;
}

}  // namespace nubiro
