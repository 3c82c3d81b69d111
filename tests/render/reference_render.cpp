// The rules of a picture written out plainly, apart from the renderer's code, so that the picture
// table checks the rules as well as the renderer's short cuts: the stage shown whole and centred;
// shapes in depth order, each style group's fills by style number and then its lines by style
// number; a line style's strokes as one union: a pixel one stroke covers takes the ramp one pixel
// wide across that stroke's edge, and one that several strokes cover in part, none wholly, the
// larger of their largest ramp and the share of the player's four sample points within half the
// width of any of them, when the outlines of some two of them cross there at an angle; fills by the
// even-odd rule from 16 × 16 samples a pixel; colours laid on in floating point. Every pixel of
// every stroke's rows is worked out, on one thread.
#include "render/reference_render.h"

#include <QPointF>
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace nubiro::reference {

namespace {

constexpr double TwipsPerPixel = 20.0;
constexpr int Samples = 16;  // a fill's samples along each side of a pixel
// Where line strokes cover a pixel in part, the points sampled, from its corner.
constexpr std::array<std::array<double, 2>, 4> LineSamples = {
    {{0.625, 0.125}, {0.125, 0.375}, {0.875, 0.625}, {0.375, 0.875}}};

// Maps a placed shape's twips onto the picture's pixels.
struct Mapping {
    double a, b, c, d, dx, dy;  // x' = a·x + c·y + dx, y' = b·x + d·y + dy

    QPointF operator()(double x, double y) const {
        return {a * x + c * y + dx, b * x + d * y + dy};
    }
    double Scale() const { return std::sqrt(std::abs(a * d - b * c)); }
};

// The placement, then the stage scaled to fit the picture with its aspect kept, centred.
Mapping PlacedOnPicture(const Movie& movie, const MovieMatrix& m, QSize size) {
    const double stageWidth = (1.0 * movie.Stage.XMax - movie.Stage.XMin) / TwipsPerPixel;
    const double stageHeight = (1.0 * movie.Stage.YMax - movie.Stage.YMin) / TwipsPerPixel;
    const double scale = std::min(size.width() / stageWidth, size.height() / stageHeight);
    const double k = scale / TwipsPerPixel;
    const double left = (size.width() - stageWidth * scale) / 2 - movie.Stage.XMin * k;
    const double top = (size.height() - stageHeight * scale) / 2 - movie.Stage.YMin * k;
    return {m.ScaleX * k, m.RotateSkew0 * k,       m.RotateSkew1 * k,
            m.ScaleY * k, m.TranslateX * k + left, m.TranslateY * k + top};
}

// over laid on under with alpha from 0 to 1.
QRgb Mix(QRgb over, QRgb under, double alpha) {
    const auto channel = [alpha](int o, int u) {
        return static_cast<int>(std::lround(o * alpha + u * (1 - alpha)));
    };
    return qRgb(channel(qRed(over), qRed(under)), channel(qGreen(over), qGreen(under)),
                channel(qBlue(over), qBlue(under)));
}

// Lays a colour of the given opacity (0 to 255) over the picture where coverage, 0 to 255 a
// pixel, says.
void Lay(QImage& picture, const std::vector<int>& coverage, QRgb colour, int opacity) {
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int level = coverage[static_cast<std::size_t>(y) * picture.width() + x];
            if (level > 0) row[x] = Mix(colour, row[x], level / 255.0 * opacity / 255.0);
        }
    }
}

// The pixels whose centres lie from low to high, cut to 0 to last.
void Between(double low, double high, int last, int& first, int& end) {
    first = static_cast<int>(std::clamp(std::ceil(low - 0.5), 0.0, last + 1.0));
    end = static_cast<int>(std::clamp(std::floor(high - 0.5), -1.0, 1.0 * last));
}

// The point's distance to the segment from a to b.
double Distance(QPointF p, QPointF a, QPointF b) {
    const QPointF v = b - a;
    const double length2 = QPointF::dotProduct(v, v);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, v) / length2, 0.0, 1.0) : 0.0;
    const QPointF away = p - (a + t * v);
    return std::sqrt(away.x() * away.x() + away.y() * away.y());
}

// The way from the segment's nearest point to p.
QPointF AwayFrom(QPointF p, QPointF a, QPointF b) {
    const QPointF v = b - a;
    const double length2 = QPointF::dotProduct(v, v);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, v) / length2, 0.0, 1.0) : 0.0;
    return p - (a + t * v);
}

// Whether two segments' outlines cross at p at an angle: the ways from them to p more than
// about 38 degrees apart.
bool OutlinesCross(QPointF p, std::pair<QPointF, QPointF> a, std::pair<QPointF, QPointF> b) {
    const QPointF u = AwayFrom(p, a.first, a.second);
    const QPointF w = AwayFrom(p, b.first, b.second);
    const double along = QPointF::dotProduct(u, w);
    return along <= 0 ||
           along * along < 0.625 * QPointF::dotProduct(u, u) * QPointF::dotProduct(w, w);
}

// One line style's strokes as one union.
class Union {
  public:
    Union(QSize size, double halfWidth)
        : size_(size),
          halfWidth_(halfWidth),
          reach_(halfWidth + 0.5),
          coverage_(static_cast<std::size_t>(size.width()) * size.height(), 0),
          partly_(coverage_.size()) {}

    void Add(QPointF from, QPointF to) {
        segments_.emplace_back(from, to);
        if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x()) ||
            !std::isfinite(to.y())) {
            return;
        }
        int top = 0, bottom = 0;
        Between(std::min(from.y(), to.y()) - reach_, std::max(from.y(), to.y()) + reach_,
                size_.height() - 1, top, bottom);
        for (int y = top; y <= bottom; ++y) {
            // Only the part of the segment within reach of the row's centre can reach its pixels.
            const double centre = y + 0.5;
            double low = std::min(from.x(), to.x());
            double high = std::max(from.x(), to.x());
            if (from.y() != to.y()) {
                const auto xAt = [&](double rowY) {
                    const double t = std::clamp((rowY - from.y()) / (to.y() - from.y()), 0.0, 1.0);
                    return from.x() + t * (to.x() - from.x());
                };
                low = std::min(xAt(centre - reach_), xAt(centre + reach_));
                high = std::max(xAt(centre - reach_), xAt(centre + reach_));
            }
            int first = 0, last = 0;
            Between(low - reach_, high + reach_, size_.width() - 1, first, last);
            for (int x = first; x <= last; ++x) Cover(from, to, x, y);
        }
    }

    std::vector<int> Coverage() const {
        std::vector<int> coverage = coverage_;
        for (std::size_t i = 0; i < coverage.size(); ++i) {
            if (partly_[i].size() < 2 || coverage[i] == 255) continue;
            const int x = static_cast<int>(i % size_.width());
            const int y = static_cast<int>(i / size_.width());
            if (!AnyCross(partly_[i], QPointF(x + 0.5, y + 0.5))) continue;
            int inside = 0;
            for (const auto& [sx, sy] : LineSamples) {
                const QPointF p(x + sx, y + sy);
                inside += std::any_of(partly_[i].begin(), partly_[i].end(), [&](int s) {
                    const auto& [a, b] = segments_[static_cast<std::size_t>(s)];
                    return Distance(p, a, b) <= halfWidth_;
                });
            }
            coverage[i] = std::max(coverage[i], (inside * 255 + 2) / 4);
        }
        return coverage;
    }

  private:
    // Whether the outlines of some two of the strokes cross at the centre at an angle.
    bool AnyCross(const std::vector<int>& strokes, QPointF centre) const {
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            for (std::size_t j = i + 1; j < strokes.size(); ++j) {
                if (OutlinesCross(centre, Segment(strokes[i]), Segment(strokes[j]))) return true;
            }
        }
        return false;
    }

    std::pair<QPointF, QPointF> Segment(int s) const {
        return segments_[static_cast<std::size_t>(s)];
    }

    void Cover(QPointF from, QPointF to, int x, int y) {
        const double distance = Distance(QPointF(x + 0.5, y + 0.5), from, to);
        const double covered = std::clamp(reach_ - distance, 0.0, 1.0);
        const auto i = static_cast<std::size_t>(y) * size_.width() + x;
        const int given = static_cast<int>(std::lround(covered * 255));
        coverage_[i] = std::max(coverage_[i], given);
        if (given > 0 && given < 255) partly_[i].push_back(static_cast<int>(segments_.size()) - 1);
    }

    QSize size_;
    double halfWidth_;
    double reach_;
    std::vector<int> coverage_;  // the largest ramp
    // For each pixel, the strokes that cover it in part, by their place in segments_.
    std::vector<std::vector<int>> partly_;
    std::vector<std::pair<QPointF, QPointF>> segments_;
};

// A quadratic curve as straight pieces no more than a tenth of a pixel off it.
std::vector<QPointF> Flattened(QPointF from, QPointF control, QPointF to) {
    const QPointF bend = from - 2 * control + to;
    const double wanted = std::ceil(std::sqrt(std::hypot(bend.x(), bend.y()) / 0.8));
    const int pieces = std::isfinite(wanted) ? static_cast<int>(std::clamp(wanted, 1.0, 256.0)) : 1;
    std::vector<QPointF> points;
    for (int i = 0; i <= pieces; ++i) {
        const double t = static_cast<double>(i) / pieces;
        points.push_back((1 - t) * (1 - t) * from + 2 * t * (1 - t) * control + t * t * to);
    }
    return points;
}

// The edge as straight pieces in pixels.
std::vector<QPointF> EdgePoints(const ShapeEdge& e, const Mapping& map) {
    const QPointF from = map(e.FromX, e.FromY);
    const QPointF to = map(e.ToX, e.ToY);
    if (!e.Curved) return {from, to};
    return Flattened(from, map(e.ControlX, e.ControlY), to);
}

void DrawLines(QImage& picture, const Mapping& map, std::span<const ShapeEdge> edges,
               const StyleGroup& group) {
    for (std::size_t style = 1; style <= group.Lines.size(); ++style) {
        const LineStyle& line = group.Lines[style - 1];
        // Thinner than a pixel, or a hairline: a pixel wide.
        Union strokes(picture.size(), std::max(line.Width * map.Scale(), 1.0) / 2);
        bool any = false;
        for (const ShapeEdge& e : edges) {
            if (e.LineStyle != style) continue;
            const std::vector<QPointF> points = EdgePoints(e, map);
            for (std::size_t i = 1; i < points.size(); ++i) strokes.Add(points[i - 1], points[i]);
            any = true;
        }
        if (any) {
            Lay(picture, strokes.Coverage(), qRgb(line.Color.R, line.Color.G, line.Color.B),
                line.Color.A);
        }
    }
}

// The samples inside the style's area in each pixel, by the even-odd rule: a sample is inside
// when a ray from it to the left crosses the area's edges an odd number of times. The edges may
// come in any order and either way round.
std::vector<int> FillCoverage(QSize size, const std::vector<std::pair<QPointF, QPointF>>& pieces) {
    std::vector<int> inside(static_cast<std::size_t>(size.width()) * size.height(), 0);
    // Samples above or below every edge are outside.
    double top = INFINITY, bottom = -INFINITY;
    for (const auto& [a, b] : pieces) {
        top = std::min({top, a.y(), b.y()});
        bottom = std::max({bottom, a.y(), b.y()});
    }
    const int firstRow =
        static_cast<int>(std::clamp(std::floor(top * Samples), 0.0, 1.0 * size.height() * Samples));
    const int endRow = static_cast<int>(
        std::clamp(std::ceil(bottom * Samples), 0.0, 1.0 * size.height() * Samples));
    std::vector<double> crossings;
    for (int sy = firstRow; sy < endRow; ++sy) {
        const double y = (sy + 0.5) / Samples;
        crossings.clear();
        for (const auto& [a, b] : pieces) {
            if ((a.y() <= y) != (b.y() <= y)) {
                crossings.push_back(a.x() + (y - a.y()) / (b.y() - a.y()) * (b.x() - a.x()));
            }
        }
        if (crossings.empty()) continue;
        std::sort(crossings.begin(), crossings.end());
        std::size_t passed = 0;
        // Samples right of every crossing are outside.
        const double right = std::min(crossings.back() * Samples, 1.0 * size.width() * Samples);
        for (int sx = 0; sx < right; ++sx) {
            const double x = (sx + 0.5) / Samples;
            while (passed < crossings.size() && crossings[passed] < x) ++passed;
            if (passed % 2 == 1) {
                ++inside[static_cast<std::size_t>(sy / Samples) * size.width() + sx / Samples];
            }
        }
    }
    for (int& samples : inside) samples = samples * 255 / (Samples * Samples);
    return inside;
}

void DrawFills(QImage& picture, const Mapping& map, std::span<const ShapeEdge> edges,
               const StyleGroup& group) {
    for (std::size_t style = 1; style <= group.Fills.size(); ++style) {
        const FillStyle& fill = group.Fills[style - 1];
        if (!fill.Solid) continue;
        std::vector<std::pair<QPointF, QPointF>> pieces;
        for (const ShapeEdge& e : edges) {
            // An edge with the style on both sides lies inside the area and bounds nothing.
            if ((e.FillStyle0 == style) == (e.FillStyle1 == style)) continue;
            const std::vector<QPointF> points = EdgePoints(e, map);
            for (std::size_t i = 1; i < points.size(); ++i) {
                pieces.emplace_back(points[i - 1], points[i]);
            }
        }
        if (pieces.empty()) continue;
        Lay(picture, FillCoverage(picture.size(), pieces),
            qRgb(fill.Color.R, fill.Color.G, fill.Color.B), fill.Color.A);
    }
}

}  // namespace

QImage RenderMovie(const Movie& movie, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(qRgb(movie.Background.R, movie.Background.G, movie.Background.B));
    for (const PlacedShape& placed : movie.DisplayList) {
        const MovieShape& shape = movie.Shapes[placed.Shape];
        const Mapping map = PlacedOnPicture(movie, placed.Matrix, size);
        for (const StyleGroup& group : shape.Groups) {
            const auto edges =
                std::span(shape.Edges).subspan(group.FirstEdge, group.EndEdge - group.FirstEdge);
            DrawFills(picture, map, edges, group);
            DrawLines(picture, map, edges, group);
        }
    }
    return picture;
}

}  // namespace nubiro::reference
