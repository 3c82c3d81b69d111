#include "render/movie_render_union.h"

#include <algorithm>

namespace nubiro {

void CoverageUnion::Start(std::uint8_t* coverage, std::size_t size, int width) {
    // Counts are left at 0 by Join. Owners start at 0: the kernels load and store a group's
    // owners whole, those of pixels not yet reached included.
    if (counts_.size() < size) {
        owners_.assign(size, 0);
        counts_.assign(size, 0);
    }
    strokes_.clear();
    marks_ = {coverage,           width, owners_.data(), counts_.data(), 0, &conflicts_, nullptr,
              partGroups_.data(), 0};
}

CoverageMarks& CoverageUnion::Add(const StrokeFrame& stroke) {
    marks_.stroke = static_cast<std::uint32_t>(strokes_.size());
    strokes_.push_back({&stroke});
    marks_.strokes = strokes_.data();
    return marks_;
}

void CoverageUnion::Join() {
    PassOverCovered(conflicts_, marks_.coverage);
    Sample(conflicts_, strokes_.data());
    for (const ConflictPixel& pixel : conflicts_.pixels) {
        counts_[pixel.at] = 0;
        if (!pixel.crossed) continue;
        std::uint8_t& level = marks_.coverage[pixel.at];
        level = static_cast<std::uint8_t>(std::max(int{level}, SampledLevel(pixel.samples)));
    }
    conflicts_.pixels.clear();
    strokes_.clear();
}

}  // namespace nubiro
