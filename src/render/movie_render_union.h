// The coverage of several round-capped strokes of one pen as their union. A pixel that one
// stroke covers in part keeps the ramp across that stroke's edge, exactly as the kernels give
// it; one that several strokes cover in part, none wholly, takes the share of its four sample
// points that any of them covers, when that is more than the largest ramp and the outlines of some
// two of them cross there at an angle: strokes covering different parts of a pixel add up, and a
// stroke crossing itself or going on from a joint is not counted twice.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/movie_render_coverage.h"
#include "render/movie_render_samples.h"

namespace nubiro {

class CoverageUnion {
  public:
    // Starts a union over coverage, size bytes of rows whose first width pixels are in the
    // picture; the strokes it was given before are forgotten.
    void Start(std::uint8_t* coverage, std::size_t size, int width);
    // The marks to give a marking kernel for the stroke, which must last until Join.
    CoverageMarks& Add(const StrokeFrame& stroke);
    // Raises each pixel that several strokes cover in part to the share their union covers.
    void Join();

  private:
    // For each pixel of the coverage, as CoverageMarks keeps them.
    std::vector<std::uint32_t> owners_;
    std::vector<std::uint8_t> counts_;
    RunConflicts conflicts_;
    std::vector<RunStroke> strokes_;  // by their number
    std::array<PartGroup, MostPartGroups> partGroups_;
    CoverageMarks marks_{};
};

}  // namespace nubiro
