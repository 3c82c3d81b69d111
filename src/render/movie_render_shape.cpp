#include "render/movie_render_shape.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include "render/movie_render_bands.h"
#include "render/movie_render_budget.h"
#include "render/movie_render_fill.h"
#include "render/movie_render_fill_area.h"
#include "render/render_workers.h"

namespace nubiro {

namespace {

// Groups of fewer edges are planned on one thread: starting threads would cost more.
constexpr std::size_t ParallelPlanEdges = 16384;
// A drawing of less than this share of the rows is planned on one thread.
constexpr std::int64_t FewRowsShare = 4;

const LineStyle* LineOf(const StyleGroup& group, std::uint16_t number) {
    return number >= 1 && number <= group.Lines.size() ? &group.Lines[number - 1] : nullptr;
}

// A line narrower than a device pixel, or a hairline, is drawn one pixel wide, as players draw
// them. Widths follow the transform's mean scale.
double HalfWidth(const LineStyle& style, double deviceScale) {
    return std::max(style.Width * deviceScale, 1.0) / 2;
}

// A transform's map of points, inline and with its kind settled once: the same arithmetic, and
// so the same points, as QTransform::map.
class PointMap {
  public:
    explicit PointMap(const QTransform& t)
        : t_(t),
          kind_(t.type() <= QTransform::TxScale     ? Kind::Scale
                : t.type() == QTransform::TxProject ? Kind::Projective
                                                    : Kind::Affine) {}

    QPointF operator()(std::int32_t x, std::int32_t y) const {
        const double fx = x;
        const double fy = y;
        switch (kind_) {
            case Kind::Scale:
                return {t_.m11() * fx + t_.dx(), t_.m22() * fy + t_.dy()};
            case Kind::Affine:
                return {t_.m11() * fx + t_.m21() * fy + t_.dx(),
                        t_.m12() * fx + t_.m22() * fy + t_.dy()};
            case Kind::Projective:
                break;
        }
        return t_.map(QPointF(fx, fy));
    }

    const QTransform& transform() const { return t_; }

  private:
    enum class Kind { Scale, Affine, Projective };
    const QTransform& t_;
    Kind kind_;
};

// The rows drawn, widened by a stroke's reach and a pixel, as twips of the shape: a straight edge
// with both ends above them, or both below, is one the builder passes over, found without mapping
// its ends. Kept to level transforms that map a twip to at least a thousandth of a pixel, with two
// twips to spare, so that rounding never passes over an edge the builder would plan.
class TwipRows {
  public:
    TwipRows(const QTransform& t, const DrawPlan& plan, double reach) {
        const double scale = t.m22();
        // Edges beyond a whole picture are few: there it is not worth a test for every edge.
        const bool whole = plan.drawnTop <= 0 && plan.drawnBottom >= plan.picture.height() - 1;
        if (whole || t.type() > QTransform::TxScale || !(std::abs(scale) >= 1e-3)) return;
        const double above = (plan.drawnTop - reach - 1 - t.dy()) / scale;
        const double below = (plan.drawnBottom + 2.0 + reach - t.dy()) / scale;
        const double low = std::floor(std::min(above, below)) - 2;
        const double high = std::ceil(std::max(above, below)) + 2;
        if (!std::isfinite(low) || !std::isfinite(high)) return;
        low_ = static_cast<std::int64_t>(std::clamp(low, -1e18, 1e18));
        high_ = static_cast<std::int64_t>(std::clamp(high, -1e18, 1e18));
        active_ = true;
    }

    bool Outside(const ShapeEdge& e) const {
        return active_ && !e.Curved &&
               ((e.FromY < low_ && e.ToY < low_) || (e.FromY > high_ && e.ToY > high_));
    }

  private:
    bool active_ = false;
    std::int64_t low_ = INT64_MIN;
    std::int64_t high_ = INT64_MAX;
};

// One run's strokes and their work, planned apart from the rest of the plan so that the runs
// of a group can be planned at once on several threads.
struct RunStrokes {
    std::vector<PlannedStroke> strokes;
    std::vector<StrokeBands> bands;
    std::vector<std::uint32_t> edges;  // the edge each stroke comes from, counted in its style
    std::uint64_t work = 0;
    std::size_t most = 0;  // strokes held at any time: a whole stroke drops the others
    bool over = false;     // more work or strokes than a plan may hold
};

// Collects one run's strokes, cut to the picture and charged.
class RunBuilder {
  public:
    RunBuilder(const DrawPlan& plan, double reach, RunStrokes& out)
        : plan_(plan),
          reach_(reach),
          out_(out),
          bandShift_(std::countr_zero(static_cast<unsigned>(plan.bandRows))),
          bandWork_(static_cast<std::uint64_t>(BandCount(plan.picture.height(), plan.bandRows)) *
                    BandCheckWork) {}

    bool Add(QPointF from, QPointF to);

    // The style's edge the strokes added next come from, counted from its first.
    void AtEdge(std::uint32_t edge) { edge_ = edge; }

    // Edges passed over without being mapped, charged as Add charges them.
    bool PassOver(std::uint64_t edges) { return Charge(edges); }

    // A curve as straight pieces, fine enough that none strays visibly.
    bool AddCurve(QPointF from, QPointF control, QPointF to);

    bool whole = false;  // a stroke covers every pixel of the picture
    std::int32_t top = INT32_MAX;
    std::int32_t bottom = -1;
    std::int32_t left = INT32_MAX;
    std::int32_t right = -1;

  private:
    bool ClipToPicture(QPointF& from, QPointF& to) const;
    PlannedStroke Planned(QPointF from, QPointF to, int top, int bottom, int left, int right) const;
    bool CoversPicture(QPointF from, QPointF to) const;

    // Adds to the run's work; false once it is more than a drawing may take.
    bool Charge(std::uint64_t units) {
        out_.work += units;
        out_.over = out_.over || out_.work > plan_.MaxWork();
        return !out_.over;
    }

    const DrawPlan& plan_;
    double reach_;
    RunStrokes& out_;
    std::uint32_t edge_ = 0;
    int bandShift_;           // a row's band is the row shifted right by this
    std::uint64_t bandWork_;  // checking a stroke against every band
};

// Cuts the stroke to the picture widened by its reach and a pixel, so that the cut ends' caps
// fall outside the picture and what remains is small enough for single precision; false when
// nothing remains, or an end is not a number.
bool RunBuilder::ClipToPicture(QPointF& from, QPointF& to) const {
    const double margin = reach_ + 1;
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    // Ends a pixel inside the widened picture: nothing is cut, which is what the cut below
    // gives them, found without its divisions.
    const auto within = [&](QPointF p) {
        return p.x() >= 1 - margin && p.x() <= plan_.picture.width() + margin - 1 &&
               p.y() >= 1 - margin && p.y() <= plan_.picture.height() + margin - 1;
    };
    if (within(from) && within(to)) {
        to = from + QPointF(dx, dy);
        return true;
    }
    if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x()) ||
        !std::isfinite(to.y())) {
        return false;
    }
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
    if (!keep(-dx, from.x() + margin) || !keep(dx, plan_.picture.width() + margin - from.x()) ||
        !keep(-dy, from.y() + margin) || !keep(dy, plan_.picture.height() + margin - from.y())) {
        return false;
    }
    const QPointF start = from;
    from = start + enter * QPointF(dx, dy);
    to = start + leave * QPointF(dx, dy);
    return true;
}

// Whether every pixel lies within reach - 1 of the stroke: the stroke being convex, when the
// picture's corners, widened by a pixel, do.
bool RunBuilder::CoversPicture(QPointF from, QPointF to) const {
    const double inside = reach_ - 2;
    if (inside <= 0) return false;
    const double w = plan_.picture.width();
    const double h = plan_.picture.height();
    // A corner within reach of the stroke lies within reach of its box; a pixel of leeway
    // leaves the close cases to the exact test.
    const double slack = inside + 1;
    if (std::min(from.x(), to.x()) > slack || std::max(from.x(), to.x()) < w - slack ||
        std::min(from.y(), to.y()) > slack || std::max(from.y(), to.y()) < h - slack) {
        return false;
    }
    const QPointF v = to - from;
    const double length2 = QPointF::dotProduct(v, v);
    for (const QPointF corner : {QPointF(0, 0), QPointF(w, 0), QPointF(0, h), QPointF(w, h)}) {
        const QPointF p = corner - from;
        const double t =
            length2 > 0 ? std::clamp(QPointF::dotProduct(p, v) / length2, 0.0, 1.0) : 0.0;
        const QPointF away = p - t * v;
        if (!(QPointF::dotProduct(away, away) <= inside * inside)) return false;
    }
    return true;
}

PlannedStroke RunBuilder::Planned(QPointF from, QPointF to, int top, int bottom, int left,
                                  int right) const {
    const auto fromX = static_cast<float>(from.x());
    const auto fromY = static_cast<float>(from.y());
    const float vx = static_cast<float>(to.x()) - fromX;
    const float vy = static_cast<float>(to.y()) - fromY;
    const float length2 = vx * vx + vy * vy;
    PlannedStroke planned{
        {fromX, fromY, vx, vy, length2 > 0 ? 1 / length2 : 0.0f, static_cast<float>(reach_)},
        0.0f,
        0.0f,
        top,
        bottom,
        left,
        right};
    if (vy != 0 && right - left >= NarrowStrokeColumns) {
        const double length = std::sqrt(double{vx} * vx + double{vy} * vy);
        planned.slope = static_cast<float>(double{vx} / vy);
        planned.halfBand = static_cast<float>(reach_ * length / std::abs(double{vy}));
    }
    return planned;
}

bool RunBuilder::Add(QPointF from, QPointF to) {
    // Wholly above or below the rows drawn, with a pixel to spare: nothing to plan.
    if (std::max(from.y(), to.y()) + reach_ + 1 < plan_.drawnTop ||
        std::min(from.y(), to.y()) - reach_ - 1 > plan_.drawnBottom + 1.0) {
        return Charge(1);
    }
    if (whole || !ClipToPicture(from, to)) return Charge(1);
    if (CoversPicture(from, to)) {
        // The run's other strokes add nothing.
        whole = true;
        out_.strokes.clear();
        out_.bands.clear();
        out_.edges.clear();
        top = 0;
        bottom = plan_.picture.height() - 1;
        left = 0;
        right = plan_.picture.width() - 1;
        return Charge(1);
    }
    int first = 0, last = 0, rowTop = 0, rowBottom = 0;
    PixelsBetween(std::min(from.x(), to.x()) - reach_, std::max(from.x(), to.x()) + reach_,
                  plan_.picture.width() - 1, first, last);
    PixelsBetween(std::min(from.y(), to.y()) - reach_, std::max(from.y(), to.y()) + reach_,
                  plan_.picture.height() - 1, rowTop, rowBottom);
    if (first > last || rowTop > rowBottom) return Charge(1);
    if (out_.strokes.size() == MaxPlannedStrokes) {
        out_.over = true;
        return false;
    }
    out_.strokes.push_back(Planned(from, to, rowTop, rowBottom, first, last));
    out_.edges.push_back(edge_);
    out_.bands.push_back({static_cast<std::uint8_t>(rowTop >> bandShift_),
                          static_cast<std::uint8_t>(rowBottom >> bandShift_)});
    out_.most = std::max(out_.most, out_.strokes.size());
    top = std::min(top, rowTop);
    bottom = std::max(bottom, rowBottom);
    left = std::min(left, first);
    right = std::max(right, last);
    return Charge(StrokeWork(rowBottom - rowTop + 1, last - first + 1) + bandWork_);
}

bool RunBuilder::AddCurve(QPointF from, QPointF control, QPointF to) {
    const int pieces = CurvePieces(from, control, to);
    QPointF last = from;
    for (int i = 1; i <= pieces; ++i) {
        const QPointF next = CurvePoint(from, control, to, i, pieces);
        if (!Add(last, next)) return false;
        last = next;
    }
    return true;
}

// Part of one style's edges as strokes, with their box and whether one covers the picture.
struct RunPiece {
    std::size_t style = 0;
    std::size_t firstEdge = 0, endEdge = 0;  // into the edges sorted by style
    std::uint32_t styleEdge = 0;             // firstEdge counted from the style's first edge
    double reach = 0;
    RunStrokes strokes;
    int span = 0;
    bool whole = false;
    std::int32_t top = 0, bottom = 0, left = 0, right = 0;
};

void PlanPiece(const DrawPlan& plan, const PointMap& map, std::span<const ShapeEdge* const> edges,
               RunPiece& piece) {
    piece.strokes.strokes.reserve(piece.endEdge - piece.firstEdge);
    piece.strokes.bands.reserve(piece.endEdge - piece.firstEdge);
    piece.strokes.edges.reserve(piece.endEdge - piece.firstEdge);
    RunBuilder builder(plan, piece.reach, piece.strokes);
    const TwipRows rows(map.transform(), plan, piece.reach);
    std::uint64_t passed = 0;
    std::uint32_t styleEdge = piece.styleEdge;
    for (const ShapeEdge* edge : edges.subspan(piece.firstEdge, piece.endEdge - piece.firstEdge)) {
        builder.AtEdge(styleEdge++);
        if (rows.Outside(*edge)) {
            ++passed;
            continue;
        }
        const QPointF from = map(edge->FromX, edge->FromY);
        const QPointF to = map(edge->ToX, edge->ToY);
        const bool planned = edge->Curved
                                 ? builder.AddCurve(from, map(edge->ControlX, edge->ControlY), to)
                                 : builder.Add(from, to);
        if (!planned) break;
    }
    builder.PassOver(passed);
    SortByFirstBand(piece.strokes.strokes, piece.strokes.bands, piece.span, &piece.strokes.edges);
    piece.whole = builder.whole;
    piece.top = builder.top;
    piece.bottom = builder.bottom;
    piece.left = builder.left;
    piece.right = builder.right;
}

// The pieces planned by up to threads threads, each taking the next piece not yet taken. Every
// piece is planned alone, so the plan is the same for any number of threads.
void PlanPieces(const DrawPlan& plan, const PointMap& map, std::span<const ShapeEdge* const> edges,
                std::vector<RunPiece>& pieces, int threads) {
    const int wanted = RenderThreads(threads);
    // Strokes outside the rows drawn are passed over at once: a drawing of a few rows, as after
    // a short stroke, plans quicker alone than it could wake other threads.
    const std::int64_t rows =
        std::min<std::int64_t>(plan.drawnBottom, plan.picture.height() - 1) - plan.drawnTop + 1;
    const bool few = rows * FewRowsShare < plan.picture.height();
    const int workers =
        edges.size() < ParallelPlanEdges || few
            ? 1
            : std::clamp(std::min(wanted, static_cast<int>(pieces.size())), 1, MaxRenderThreads);
    std::atomic<std::size_t> next{0};
    const std::function<void()> work = [&] {
        for (std::size_t i = next++; i < pieces.size(); i = next++)
            PlanPiece(plan, map, edges, pieces[i]);
    };
    RunOnWorkers(workers - 1, work);
}

// Whether a drawing of every row would plan some stroke of the edges, as lines reach wide.
bool ReachPicture(const DrawPlan& plan, const PointMap& map,
                  std::span<const ShapeEdge* const> edges, double reach) {
    DrawPlan everyRow;
    everyRow.picture = plan.picture;
    everyRow.bandRows = plan.bandRows;
    everyRow.timeLimit = plan.timeLimit;
    RunStrokes strokes;
    RunBuilder builder(everyRow, reach, strokes);
    for (const ShapeEdge* edge : edges) {
        const QPointF from = map(edge->FromX, edge->FromY);
        const QPointF to = map(edge->ToX, edge->ToY);
        // A curve's pieces, as AddCurve cuts it.
        const QPointF control = map(edge->ControlX, edge->ControlY);
        const int pieces = edge->Curved ? CurvePieces(from, control, to) : 1;
        QPointF last = from;
        for (int i = 1; i <= pieces; ++i) {
            const QPointF next = edge->Curved ? CurvePoint(from, control, to, i, pieces) : to;
            builder.Add(last, next);
            last = next;
        }
        if (builder.whole || !strokes.strokes.empty()) return true;
    }
    return false;
}

// One style's pieces, from first, into one run of the plan: false once the plan is over what a
// drawing may take. Charged as if planned there: a run's work only grows, so it passes the bound
// at its end if anywhere.
// A run that keeps its place though none of its strokes reaches the rows drawn is laid empty.
bool AddRun(DrawPlan& plan, const StyleGroup& group, std::span<RunPiece> pieces, bool keepsPlace) {
    const LineStyle& line = group.Lines[pieces.front().style - 1];
    bool whole = false;
    std::int32_t top = INT32_MAX, bottom = -1, left = INT32_MAX, right = -1;
    std::size_t most = 0;
    std::uint32_t edges = 0;
    for (const RunPiece& piece : pieces) {
        edges += static_cast<std::uint32_t>(piece.endEdge - piece.firstEdge);
        const RunStrokes& planned = piece.strokes;
        most += planned.most;
        if (planned.over || plan.strokes + most > MaxPlannedStrokes || !plan.Charge(planned.work)) {
            return false;
        }
        whole = whole || piece.whole;
        top = std::min(top, piece.top);
        bottom = std::max(bottom, piece.bottom);
        left = std::min(left, piece.left);
        right = std::max(right, piece.right);
    }
    if (top > bottom) {
        if (keepsPlace) {
            plan.AddRun({qRgb(line.Color.R, line.Color.G, line.Color.B),
                         line.Color.A,
                         static_cast<float>(pieces.front().reach),
                         {},
                         INT32_MAX,
                         -1,
                         false,
                         edges},
                        0);
        }
        return true;
    }
    if (whole && line.Color.A == 255) plan.HideAll();
    // Laying the run over the picture visits its box.
    const std::uint64_t box = BoxWork(bottom - top + 1, right - left + 1);
    if (!plan.Charge(box)) return false;
    LineRun run{qRgb(line.Color.R, line.Color.G, line.Color.B),
                line.Color.A,
                static_cast<float>(pieces.front().reach),
                {},
                whole ? 0 : top,
                whole ? plan.picture.height() - 1 : bottom,
                whole,
                edges};
    if (!whole) {
        for (RunPiece& piece : pieces) {
            if (piece.strokes.strokes.empty()) continue;
            plan.strokes += piece.strokes.strokes.size();
            run.pieces.push_back({std::move(piece.strokes.strokes), std::move(piece.strokes.bands),
                                  std::move(piece.strokes.edges), piece.span});
        }
    }
    plan.AddRun(std::move(run), box);
    return true;
}

// Players draw a group's lines by style number, each style's edges as one path whatever the
// order of the records, so a stroke of a lower style lies under one of a higher style even when
// it was drawn later.
bool PlanLines(DrawPlan& plan, const QTransform& toDevice, std::span<const ShapeEdge> edges,
               const StyleGroup& group, int threads) {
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
    // A large style is planned in pieces, so that one pen's many strokes share the threads too.
    std::vector<RunPiece> pieces;
    for (std::size_t style = 1; style <= group.Lines.size(); ++style) {
        const double reach = HalfWidth(group.Lines[style - 1], deviceScale) + 0.5;
        for (std::size_t first = styleStart[style]; first < styleStart[style + 1];
             first += PieceEdges) {
            RunPiece& piece = pieces.emplace_back();
            piece.style = style;
            piece.firstEdge = first;
            piece.endEdge = std::min(first + PieceEdges, styleStart[style + 1]);
            piece.styleEdge = static_cast<std::uint32_t>(first - styleStart[style]);
            piece.reach = reach;
        }
    }
    const PointMap map(toDevice);
    PlanPieces(plan, map, byStyle, pieces, threads);
    // A style whose strokes all lie in rows not drawn keeps its place among the runs when a
    // drawing of every row would plan some of them: the runs about it then join, or not, and their
    // edges are counted in a join, as there.
    const bool someRows = plan.drawnTop > 0 || plan.drawnBottom < plan.picture.height() - 1;
    for (std::size_t first = 0, end = 0; first < pieces.size(); first = end) {
        for (end = first + 1; end < pieces.size() && pieces[end].style == pieces[first].style;)
            ++end;
        const std::span<RunPiece> run = std::span(pieces).subspan(first, end - first);
        const bool empty =
            std::all_of(run.begin(), run.end(), [](const RunPiece& p) { return p.top > p.bottom; });
        const bool keepsPlace =
            someRows && empty &&
            ReachPicture(plan, map,
                         std::span(byStyle).subspan(run.front().firstEdge,
                                                    run.back().endEdge - run.front().firstEdge),
                         run.front().reach);
        if (!AddRun(plan, group, run, keepsPlace)) return false;
    }
    return true;
}

// The edges of one fill's contours, in device pixels, each contour closed.
void AddContours(FillAreaBuilder& builder, const PointMap& map,
                 const std::vector<OutlineEdge>& contours) {
    QPointF start, last;
    for (const OutlineEdge& e : contours) {
        if (e.startsContour) {
            if (&e != contours.data()) builder.Add(last, start);
            start = map(e.fromX, e.fromY);
            last = start;
        }
        const QPointF to = map(e.toX, e.toY);
        if (e.curved) {
            builder.AddCurve(last, map(e.controlX, e.controlY), to);
        } else {
            builder.Add(last, to);
        }
        last = to;
    }
    if (!contours.empty()) builder.Add(last, start);
}

bool PlanFills(DrawPlan& plan, const QTransform& toDevice, std::span<const ShapeEdge> edges,
               const StyleGroup& group) {
    if (std::none_of(group.Fills.begin(), group.Fills.end(),
                     [](const FillStyle& f) { return f.Solid; })) {
        return true;
    }
    // Planning the outlines is charged before it is done, so that a fill of too many edges is
    // refused at once.
    plan.planningTime += edges.size() * FillPlanWork;
    if (plan.planningTime > plan.timeLimit) return false;
    const PointMap map(toDevice);
    FillLayer layer;
    std::uint64_t layerWork = 0;
    for (const auto& [style, contours] : FillContours(edges, group.Fills.size())) {
        const FillStyle& fill = group.Fills[style - 1];
        if (!fill.Solid) continue;
        const MovieColor c = fill.Color;
        FillArea area{qRgb(c.R, c.G, c.B), c.A, {}, {}};
        FillAreaBuilder builder(plan, area);
        AddContours(builder, map, contours);
        builder.Finish();
        plan.strokes += area.edges.size();
        if (plan.strokes > MaxPlannedStrokes || !plan.Charge(builder.work)) return false;
        layerWork += builder.work;
        if (area.edges.empty()) continue;
        // Laying the area on visits its box.
        const std::uint64_t box = BoxWork(area.bottom - area.top + 1, area.right - area.left + 1);
        if (!plan.Charge(box)) return false;
        layerWork += box;
        layer.areas.push_back(std::move(area));
    }
    if (layer.areas.empty()) return true;
    plan.steps.push_back({true, plan.fills.size(), layerWork});
    plan.fills.push_back(std::move(layer));
    return true;
}

}  // namespace

bool PlanShape(DrawPlan& plan, const QTransform& toDevice, const MovieShape& shape, int threads) {
    const std::span<const ShapeEdge> all(shape.Edges);
    for (const StyleGroup& group : shape.Groups) {
        const auto edges = all.subspan(group.FirstEdge, group.EndEdge - group.FirstEdge);
        if (!plan.Charge(edges.size()) || !PlanFills(plan, toDevice, edges, group) ||
            !PlanLines(plan, toDevice, edges, group, threads)) {
            return false;
        }
    }
    return true;
}

}  // namespace nubiro
