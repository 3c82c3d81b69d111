#include "render/movie_render_fill_raster.h"

#include <algorithm>
#include <cmath>

#include "render/movie_render_blend.h"

namespace nubiro {

namespace {

constexpr float WholeCell = 65536.0f;

// std::lround of a share of a cell, inline: the library's call took a quarter of a large fill's
// drawing. In double precision a float plus a half is exact, so this rounds as it does.
std::int32_t RoundedCell(float share) {
    const double x = static_cast<double>(share) * WholeCell;
    return static_cast<std::int32_t>(x < 0 ? x - 0.5 : x + 0.5);
}

// The cells' share of one edge's crossing of a row, each rounded, the last one making the sum
// exactly the crossing's height, so that every row sums to its edges' winding.
class RowShares {
  public:
    RowShares(std::uint32_t* row, float height) : row_(row), left_(RoundedCell(height)) {}

    void Add(int cell, float share) {
        const auto fixed = RoundedCell(share);
        row_[cell] += static_cast<std::uint32_t>(fixed);
        left_ -= fixed;
    }
    void AddRest(int cell) { row_[cell] += static_cast<std::uint32_t>(left_); }

  private:
    std::uint32_t* row_;
    long left_;
};

// How much of a pixel the fill covers, 0 to 255, from its running sum: the even-odd rule fills
// where the winding is odd.
std::uint32_t Level(std::uint32_t sum) {
    std::uint32_t within = sum & 0x1FFFFu;
    if (within > 0x10000u) within = 0x20000u - within;
    return (within * 255 + 0x8000u) >> 16;
}

}  // namespace

FillRaster::FillRaster(std::uint8_t* pixels, std::size_t bytesPerLine, int width)
    : pixels_(pixels),
      bytesPerLine_(bytesPerLine),
      width_(width),
      stride_(static_cast<std::size_t>(width) + 2) {}

void FillRaster::Draw(const FillArea& area, int band, int top, int bottom) {
    top = std::max(top, area.top);
    bottom = std::min(bottom, area.bottom + 1);
    if (top >= bottom || area.left > area.right) return;
    const std::size_t size = stride_ * static_cast<std::size_t>(bottom - top);
    if (cells_.size() < size) cells_.resize(size, 0);
    // Edges touching the band start in it or at most span bands before it.
    const int from = band - area.span;
    const auto first = std::partition_point(area.bands.begin(), area.bands.end(),
                                            [from](StrokeBands b) { return b.first < from; });
    for (auto b = first; b != area.bands.end() && b->first <= band; ++b) {
        if (b->last >= band) Accumulate(area.edges[b - area.bands.begin()], top, bottom);
    }
    Lay(area, top, bottom);
}

// The crossing of each row by the edge shares its height among the cells it passes: the cell
// where the crossing starts the area right of it within that cell, the cells after it the
// rest, as a coverage that a running sum from the left gives each pixel.
void FillRaster::Accumulate(const FillEdge& edge, int top, int bottom) {
    const float dxdy = (edge.bottomX - edge.topX) / (edge.bottomY - edge.topY);
    const int firstRow = std::max(top, static_cast<int>(std::floor(edge.topY)));
    const int endRow = std::min(bottom, static_cast<int>(std::ceil(edge.bottomY)));
    const auto right = static_cast<float>(width_);
    for (int row = firstRow; row < endRow; ++row) {
        const float y0 = std::max(static_cast<float>(row), edge.topY);
        const float y1 = std::min(static_cast<float>(row + 1), edge.bottomY);
        if (!(y1 > y0)) continue;
        const float xa = std::clamp(edge.topX + (y0 - edge.topY) * dxdy, 0.0f, right);
        const float xb = std::clamp(edge.topX + (y1 - edge.topY) * dxdy, 0.0f, right);
        const float height = (y1 - y0) * static_cast<float>(edge.winding);
        RowShares shares(cells_.data() + static_cast<std::size_t>(row - top) * stride_, height);
        const float low = std::min(xa, xb);
        const float high = std::max(xa, xb);
        const auto lowCell = static_cast<int>(low);
        const auto highCell = static_cast<int>(std::ceil(high));
        if (highCell <= lowCell + 1) {
            // Within one pixel: the part right of the crossing's mean.
            const float mean = 0.5f * (xa + xb) - static_cast<float>(lowCell);
            shares.Add(lowCell, height * (1 - mean));
            shares.AddRest(lowCell + 1);
            continue;
        }
        // Across several pixels: the area right of the crossing grows as a ramp from the first
        // pixel to the last.
        const float perPixel = 1 / (high - low);
        const float lowPart = low - static_cast<float>(lowCell);
        const float first = 0.5f * perPixel * (1 - lowPart) * (1 - lowPart);
        shares.Add(lowCell, height * first);
        float before = first;
        if (highCell > lowCell + 2) {
            const float second = perPixel * (1.5f - lowPart);
            shares.Add(lowCell + 1, height * (second - first));
            for (int cell = lowCell + 2; cell < highCell - 1; ++cell) {
                shares.Add(cell, height * perPixel);
            }
            before = second + static_cast<float>(highCell - lowCell - 3) * perPixel;
        }
        const float highPart = high - static_cast<float>(highCell) + 1;
        const float last = 0.5f * perPixel * highPart * highPart;
        shares.Add(highCell - 1, height * (1 - before - last));
        shares.AddRest(highCell);
    }
}

void FillRaster::Lay(const FillArea& area, int top, int bottom) {
    const QRgb colour = 0xFF000000u | area.colour;
    const auto alpha = static_cast<std::uint32_t>(area.alpha);
    const int left = std::max(area.left, 0);
    const int right = std::min(area.right, width_ + 1);
    const int last = std::min(right, width_ - 1);
    for (int row = top; row < bottom; ++row) {
        std::uint32_t* cells = cells_.data() + static_cast<std::size_t>(row - top) * stride_;
        auto* pixels =
            reinterpret_cast<QRgb*>(pixels_ + static_cast<std::size_t>(row) * bytesPerLine_);
        std::uint32_t sum = 0;
        for (int x = left; x <= last; ++x) {
            sum += cells[x];
            const std::uint32_t covered = Level(sum);
            if (covered == 0) continue;
            const std::uint32_t level = (covered * alpha + 127) / 255;
            pixels[x] = level == 255 ? colour : Blend(colour, pixels[x], level);
        }
        std::fill(cells + left, cells + right + 1, 0u);
    }
}

}  // namespace nubiro
