// Fills drawn straight into one band of rows of an RGB32 picture, by the even-odd rule: each
// edge adds the area it leaves on its right to the cells of the rows it crosses, and a row's
// coverage is the running sum of its cells, folded by the rule. The cost follows the rows and
// columns the edges cross, however many edges meet in one pixel.
#pragma once

#include <QRgb>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/movie_render_plan.h"

namespace nubiro {

class FillRaster {
  public:
    // For a picture width pixels wide whose row r starts at pixels + r · bytesPerLine.
    FillRaster(std::uint8_t* pixels, std::size_t bytesPerLine, int width);

    // Draws from now on into another picture of the same width.
    void Retarget(std::uint8_t* pixels, std::size_t bytesPerLine) {
        pixels_ = pixels;
        bytesPerLine_ = bytesPerLine;
    }

    // The area's edges that touch band index, rows top to bottom - 1, laid on in its colour.
    void Draw(const FillArea& area, int band, int top, int bottom);

  private:
    void Accumulate(const FillEdge& edge, int top, int bottom);
    void Lay(const FillArea& area, int top, int bottom);

    std::uint8_t* pixels_;
    std::size_t bytesPerLine_;
    int width_;
    std::size_t stride_;  // cells a row: a pixel's and one past the last
    // Each pixel's share of the running sum, in 65,536ths of a pixel's area; sums wrap round,
    // which keeps what the even-odd rule reads of them.
    std::vector<std::uint32_t> cells_;
};

}  // namespace nubiro
