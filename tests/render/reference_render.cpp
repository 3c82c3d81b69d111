// The line rasteriser the display used before lines were drawn by rows: every stroke worked out
// pixel by pixel over its box or its band, one thread. Kept as the reference the renderer's
// pictures are compared with.
#include "render/reference_render.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include "render/movie_render.h"
#include "render/movie_render_fill.h"

namespace nubiro::reference {

namespace {

constexpr int CoverageGroup = 8;

struct StrokeFrame {
    float fromX, fromY;
    float vx, vy;
    float inverseLength2;
    float reach;
};

void CoverBox(const StrokeFrame& s, int top, int bottom, int first, int last,
              std::uint8_t* coverage, std::size_t stride) {
    for (int row = top; row <= bottom; ++row) {
        const float py = static_cast<float>(row) + 0.5f - s.fromY;
        std::uint8_t* line = coverage + static_cast<std::size_t>(row) * stride;
        for (int x = first; x <= last; ++x) {
            const float px = static_cast<float>(x) + 0.5f - s.fromX;
            float t = (px * s.vx + py * s.vy) * s.inverseLength2;
            t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
            const float ex = px - t * s.vx;
            const float ey = py - t * s.vy;
            float covered = s.reach - std::sqrt(ex * ex + ey * ey);
            covered = covered > 0.0f ? (covered < 1.0f ? covered : 1.0f) : 0.0f;
            const auto level = static_cast<std::uint8_t>(covered * 255.0f + 0.5f);
            if (level > line[x]) line[x] = level;
        }
    }
}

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

struct Interval {
    double low = 0;
    double high = 0;
};

// Pixel indices from 0 to last whose centres lie in the interval.
void Pixels(const Interval& interval, int last, int& first, int& end) {
    const double from = std::ceil(interval.low - 0.5);
    const double to = std::floor(interval.high - 0.5);
    first = static_cast<int>(std::clamp(from, 0.0, static_cast<double>(last) + 1));
    end = static_cast<int>(std::clamp(to, -1.0, static_cast<double>(last)));
}

// over laid on under with alpha from 0 to 255, red and blue worked on together.
QRgb Blend(QRgb over, QRgb under, std::uint32_t alpha) {
    const auto mix = [alpha](std::uint32_t a, std::uint32_t b, std::uint32_t mask) {
        const std::uint64_t sum =
            std::uint64_t{a & mask} * alpha + std::uint64_t{b & mask} * (255 - alpha);
        return static_cast<std::uint32_t>((sum + (sum >> 8 & mask) + (0x800080u & mask)) >> 8) &
               mask;
    };
    return 0xFF000000u | mix(over, under, 0xFF00FFu) | mix(over, under, 0x00FF00u);
}

// The coverage table, grown to the largest picture drawn so far.
std::uint8_t* CoverageTable(std::size_t bytes) {
    static std::vector<std::uint8_t> table;
    if (table.size() < bytes) table.resize(bytes, 0);
    return table.data();
}

LineRaster::LineRaster(QImage& image)
    : image_(image),
      width_(image.width()),
      height_(image.height()),
      stride_(static_cast<std::size_t>(width_ / CoverageGroup + 2) * CoverageGroup),
      coverage_(CoverageTable(stride_ * static_cast<std::size_t>(height_))),
      rowFirst_(static_cast<std::size_t>(height_), width_),
      rowLast_(static_cast<std::size_t>(height_), -1),
      top_(height_),
      bottom_(-1) {}

void LineRaster::BeginRun(QRgb colour, int alpha, double halfWidth) {
    colour_ = colour;
    alpha_ = alpha;
    reach_ = halfWidth + 0.5;
}

// Cuts the stroke to the picture widened by its reach and a pixel, so that the cut ends' caps
// fall outside the picture and what remains is small enough for single precision.
bool LineRaster::ClipToPicture(QPointF& from, QPointF& to) const {
    const double margin = reach_ + 1;
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    double enter = 0;
    double leave = 1;
    const auto keep = [&](double p, double q) {  // the part where p·t <= q
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
        return enter <= leave;
    };
    if (!keep(-dx, from.x() + margin) || !keep(dx, width_ + margin - from.x()) ||
        !keep(-dy, from.y() + margin) || !keep(dy, height_ + margin - from.y())) {
        return false;
    }
    const QPointF start = from;
    from = start + enter * QPointF(dx, dy);
    to = start + leave * QPointF(dx, dy);
    return true;
}

void LineRaster::AddStroke(QPointF from, QPointF to) {
    if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x()) ||
        !std::isfinite(to.y())) {
        return;
    }
    const auto inside = [this](QPointF p) {
        return p.x() >= 0 && p.x() <= width_ && p.y() >= 0 && p.y() <= height_;
    };
    if (!(inside(from) && inside(to)) && !ClipToPicture(from, to)) return;
    const double vx = to.x() - from.x();
    const double vy = to.y() - from.y();
    const double length2 = vx * vx + vy * vy;
    const StrokeFrame frame{static_cast<float>(from.x()),
                            static_cast<float>(from.y()),
                            static_cast<float>(vx),
                            static_cast<float>(vy),
                            length2 > 0 ? static_cast<float>(1 / length2) : 0.0f,
                            static_cast<float>(reach_)};
    int left = 0, right = 0, top = 0, bottom = 0;
    Pixels({std::min(from.x(), to.x()) - reach_, std::max(from.x(), to.x()) + reach_}, width_ - 1,
           left, right);
    Pixels({std::min(from.y(), to.y()) - reach_, std::max(from.y(), to.y()) + reach_}, height_ - 1,
           top, bottom);
    // A stroke that fills much of its box is scanned over the box; a long slanting one only
    // over its own width in each row.
    const double box = (right - left + 1.0) * (bottom - top + 1.0);
    const double area = (std::sqrt(length2) + 2 * reach_) * 2 * reach_;
    if (box <= 3 * area || vy == 0) {
        CoverBox(frame, top, bottom, left, right, coverage_, stride_);
        for (int row = top; row <= bottom; ++row) Touch(row, left, right);
        return;
    }
    // The stroke lies within reach of its centre line, so each row is scanned over the band that
    // the line's reach sweeps at the row's centre, cut to the box: a little more than the
    // stroke's own pixels, and found without a root or a division per row.
    const double slope = vx / vy;
    const double halfBand = reach_ * std::sqrt(length2) / std::abs(vy);
    for (int row = top; row <= bottom; ++row) {
        const double centre = from.x() + (row + 0.5 - from.y()) * slope;
        int first = 0;
        int last = 0;
        Pixels({centre - halfBand, centre + halfBand}, width_ - 1, first, last);
        first = std::max(first, left);
        last = std::min(last, right);
        if (first > last) continue;
        CoverBox(frame, row, row, first, last, coverage_, stride_);
        Touch(row, first, last);
    }
}

void LineRaster::Touch(int row, int first, int last) {
    rowFirst_[row] = std::min(rowFirst_[row], first);
    rowLast_[row] = std::max(rowLast_[row], last);
    top_ = std::min(top_, row);
    bottom_ = std::max(bottom_, row);
}

void LineRaster::EndRun() {
    const QRgb colour = 0xFF000000u | colour_;
    for (int row = top_; row <= bottom_; ++row) {
        auto* pixels = reinterpret_cast<QRgb*>(image_.scanLine(row));
        std::uint8_t* coverage = coverage_ + static_cast<std::size_t>(row) * stride_;
        for (int x = rowFirst_[row]; x <= rowLast_[row]; ++x) {
            // A run's span is wide while its pixels are few: skip untouched pixels by the word.
            std::uint64_t group = 0;
            std::memcpy(&group, coverage + x, sizeof group);
            if (group == 0) {
                x += sizeof group - 1;
                continue;
            }
            const std::uint32_t covered = coverage[x];
            if (covered == 0) continue;
            const std::uint32_t alpha = (covered * static_cast<std::uint32_t>(alpha_) + 127) / 255;
            pixels[x] = alpha == 255 ? colour : Blend(colour, pixels[x], alpha);
        }
        // The whole row with its padding: the last group may have reached past the last pixel.
        if (rowFirst_[row] <= rowLast_[row]) {
            std::fill(coverage + rowFirst_[row], coverage + rowLast_[row] + CoverageGroup, 0);
        }
        rowFirst_[row] = width_;
        rowLast_[row] = -1;
    }
    top_ = height_;
    bottom_ = -1;
}

constexpr double CurveTolerance = 0.1;  // device pixels a flattened curve may stray
constexpr int MaxCurvePieces = 256;

const LineStyle* LineOf(const StyleGroup& group, std::uint16_t number) {
    return number >= 1 && number <= group.Lines.size() ? &group.Lines[number - 1] : nullptr;
}

// A line narrower than a device pixel, or a hairline, is drawn one pixel wide, as players draw
// them. Widths follow the transform's mean scale.
double HalfWidth(const LineStyle& style, double deviceScale) {
    return std::max(style.Width * deviceScale, 1.0) / 2;
}

// A quadratic curve as straight pieces, fine enough that none strays visibly.
void AddCurve(LineRaster& lines, QPointF from, QPointF control, QPointF to) {
    const QPointF bend = from - 2 * control + to;
    const double deviation = std::hypot(bend.x(), bend.y());
    const double wanted = std::ceil(std::sqrt(deviation / (8 * CurveTolerance)));
    const int pieces = std::isfinite(wanted)
                           ? static_cast<int>(std::clamp(wanted, 1.0, double{MaxCurvePieces}))
                           : 1;
    QPointF last = from;
    for (int i = 1; i <= pieces; ++i) {
        const double t = static_cast<double>(i) / pieces;
        const QPointF next = (1 - t) * (1 - t) * from + 2 * t * (1 - t) * control + t * t * to;
        lines.AddStroke(last, next);
        last = next;
    }
}

// Players draw a group's lines by style number, each style's edges as one path whatever the
// order of the records, so a stroke of a lower style lies under one of a higher style even when
// it was drawn later.
void DrawLines(LineRaster& lines, const QTransform& toDevice, std::span<const ShapeEdge> edges,
               const StyleGroup& group) {
    // The edges of each style together, in record order: a counting sort by style number.
    std::vector<std::size_t> styleStart(group.Lines.size() + 2, 0);
    for (const ShapeEdge& edge : edges) {
        if (LineOf(group, edge.LineStyle) != nullptr) ++styleStart[edge.LineStyle + 1];
    }
    for (std::size_t style = 1; style < styleStart.size(); ++style) {
        styleStart[style] += styleStart[style - 1];
    }
    std::vector<const ShapeEdge*> byStyle(styleStart.back());
    std::vector<std::size_t> next(styleStart.begin(), styleStart.end() - 1);
    for (const ShapeEdge& edge : edges) {
        if (LineOf(group, edge.LineStyle) != nullptr) byStyle[next[edge.LineStyle]++] = &edge;
    }
    const double deviceScale = std::sqrt(std::abs(toDevice.determinant()));
    for (std::size_t style = 1; style <= group.Lines.size(); ++style) {
        if (styleStart[style] == styleStart[style + 1]) continue;
        const LineStyle& line = group.Lines[style - 1];
        lines.BeginRun(qRgb(line.Color.R, line.Color.G, line.Color.B), line.Color.A,
                       HalfWidth(line, deviceScale));
        for (std::size_t i = styleStart[style]; i < styleStart[style + 1]; ++i) {
            const ShapeEdge& edge = *byStyle[i];
            const QPointF from = toDevice.map(QPointF(edge.FromX, edge.FromY));
            const QPointF to = toDevice.map(QPointF(edge.ToX, edge.ToY));
            if (edge.Curved) {
                AddCurve(lines, from, toDevice.map(QPointF(edge.ControlX, edge.ControlY)), to);
            } else {
                lines.AddStroke(from, to);
            }
        }
        lines.EndRun();
    }
}

void DrawFills(QImage& image, const QTransform& toDevice, std::span<const ShapeEdge> edges,
               const StyleGroup& group) {
    if (std::none_of(group.Fills.begin(), group.Fills.end(),
                     [](const FillStyle& f) { return f.Solid; })) {
        return;
    }
    const auto outlines = FillOutlines(edges, group.Fills.size());
    if (outlines.empty()) return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(toDevice);
    for (const auto& [style, outline] : outlines) {
        const FillStyle& fill = group.Fills[style - 1];
        const MovieColor c = fill.Color;
        if (fill.Solid) painter.fillPath(outline, QColor(c.R, c.G, c.B, c.A));
    }
}

void DrawShape(QImage& image, LineRaster& lines, const QTransform& toDevice,
               const MovieShape& shape) {
    const std::span<const ShapeEdge> all(shape.Edges);
    for (const StyleGroup& group : shape.Groups) {
        const auto edges = all.subspan(group.FirstEdge, group.EndEdge - group.FirstEdge);
        DrawFills(image, toDevice, edges, group);
        DrawLines(lines, toDevice, edges, group);
    }
}

}  // namespace

QImage RenderMovie(const Movie& movie, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    const MovieColor bg = movie.Background;
    picture.fill(QColor(bg.R, bg.G, bg.B));
    const QTransform stage = ShowAllTransform(movie.Stage, picture.size());
    LineRaster lines(picture);
    for (const PlacedShape& placed : movie.DisplayList) {
        const MovieMatrix& m = placed.Matrix;
        const QTransform placement(m.ScaleX, m.RotateSkew0, m.RotateSkew1, m.ScaleY,
                                   static_cast<double>(m.TranslateX),
                                   static_cast<double>(m.TranslateY));
        DrawShape(picture, lines, placement * stage, movie.Shapes[placed.Shape]);
    }
    return picture;
}

}  // namespace nubiro::reference
