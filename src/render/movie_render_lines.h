// Lines drawn straight into an RGB32 picture. Each run of one line style is the union of its
// round-capped strokes: every pixel takes the largest coverage any stroke of the run gives it,
// and the run is then laid over the picture in one pass, so that strokes meeting at a joint do
// not darken one another. The coverage table is shared by every raster and all 0 between runs,
// so a picture needs no table of its own.
#pragma once

#include <QImage>
#include <QPointF>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nubiro {

class LineRaster {
  public:
    explicit LineRaster(QImage& image);  // Format_RGB32

    // Strokes reach halfWidth device pixels either side of their centre line.
    void BeginRun(QRgb colour, int alpha, double halfWidth);
    void AddStroke(QPointF from, QPointF to);
    void EndRun();

  private:
    bool ClipToPicture(QPointF& from, QPointF& to) const;
    void Touch(int row, int first, int last);

    QImage& image_;
    int width_;
    int height_;
    std::size_t stride_;         // coverage bytes a row, with room for a whole group
    std::uint8_t* coverage_;     // of the run under way, 0 to 255 a pixel
    std::vector<int> rowFirst_;  // columns the run has touched in each row
    std::vector<int> rowLast_;
    int top_;
    int bottom_;
    QRgb colour_ = 0;
    int alpha_ = 255;
    double reach_ = 0;  // half width plus half a pixel: where coverage falls to 0
};

}  // namespace nubiro
