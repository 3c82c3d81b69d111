#include "render/movie_render_fill.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace nubiro {

namespace {

struct DirectedEdge {
    std::int32_t fromX, fromY, controlX, controlY, toX, toY;
    bool curved;
};

std::uint64_t PointKey(std::int32_t x, std::int32_t y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(y);
}

// Each edge under every fill style it bounds, ordered by style and then by record.
std::vector<std::pair<std::uint16_t, std::size_t>> StyleSides(std::span<const ShapeEdge> edges,
                                                              std::size_t fillCount) {
    std::vector<std::pair<std::uint16_t, std::size_t>> sides;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const ShapeEdge& e = edges[i];
        // An edge with the same style on both sides lies inside the area and bounds nothing.
        if (e.FillStyle0 == e.FillStyle1) continue;
        for (const std::uint16_t style : {e.FillStyle0, e.FillStyle1}) {
            if (style >= 1 && style <= fillCount) sides.emplace_back(style, i);
        }
    }
    std::sort(sides.begin(), sides.end());
    return sides;
}

DirectedEdge Directed(const ShapeEdge& e, std::uint16_t style) {
    if (e.FillStyle1 == style)
        return {e.FromX, e.FromY, e.ControlX, e.ControlY, e.ToX, e.ToY, e.Curved};
    return {e.ToX, e.ToY, e.ControlX, e.ControlY, e.FromX, e.FromY, e.Curved};
}

// The edges by start point. Each point's bucket keeps a scan position past the edges already
// used, so finding every next edge costs no more than one pass however many edges share a point.
class EdgesByStart {
  public:
    explicit EdgesByStart(const std::vector<DirectedEdge>& edges) : used_(edges.size(), false) {
        byStart_.reserve(edges.size());
        for (std::size_t i = 0; i < edges.size(); ++i) {
            byStart_.emplace_back(PointKey(edges[i].fromX, edges[i].fromY), i);
        }
        std::sort(byStart_.begin(), byStart_.end());
        scan_.resize(byStart_.size());
        for (std::size_t i = 0; i < scan_.size(); ++i) scan_[i] = i;
    }

    bool Used(std::size_t edge) const { return used_[edge]; }
    void Use(std::size_t edge) { used_[edge] = true; }

    // An unused edge that starts at the point, or none.
    bool TakeFrom(std::int32_t x, std::int32_t y, std::size_t& edge) {
        const std::uint64_t key = PointKey(x, y);
        const auto bucket = std::lower_bound(byStart_.begin(), byStart_.end(),
                                             std::pair<std::uint64_t, std::size_t>(key, 0));
        if (bucket == byStart_.end() || bucket->first != key) return false;
        std::size_t& at = scan_[static_cast<std::size_t>(bucket - byStart_.begin())];
        while (at < byStart_.size() && byStart_[at].first == key && used_[byStart_[at].second]) {
            ++at;
        }
        if (at == byStart_.size() || byStart_[at].first != key) return false;
        edge = byStart_[at].second;
        return true;
    }

  private:
    std::vector<std::pair<std::uint64_t, std::size_t>> byStart_;
    std::vector<std::size_t> scan_;  // read at each bucket's first entry
    std::vector<bool> used_;
};

QPainterPath Outline(const std::vector<DirectedEdge>& directed) {
    EdgesByStart starts(directed);
    QPainterPath outline;
    for (std::size_t first = 0; first < directed.size(); ++first) {
        if (starts.Used(first)) continue;
        outline.moveTo(directed[first].fromX, directed[first].fromY);
        // Follow the edges that start where the last one ended; a contour that does not close
        // is closed by the fill.
        for (std::size_t at = first;;) {
            const DirectedEdge& e = directed[at];
            starts.Use(at);
            if (e.curved) {
                outline.quadTo(e.controlX, e.controlY, e.toX, e.toY);
            } else {
                outline.lineTo(e.toX, e.toY);
            }
            if (!starts.TakeFrom(e.toX, e.toY, at)) break;
        }
        outline.closeSubpath();
    }
    return outline;
}

}  // namespace

std::vector<std::pair<std::uint16_t, QPainterPath>> FillOutlines(std::span<const ShapeEdge> edges,
                                                                 std::size_t fillCount) {
    const auto sides = StyleSides(edges, fillCount);
    std::vector<std::pair<std::uint16_t, QPainterPath>> outlines;
    std::vector<DirectedEdge> directed;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const std::uint16_t style = sides[i].first;
        directed.push_back(Directed(edges[sides[i].second], style));
        if (i + 1 == sides.size() || sides[i + 1].first != style) {
            outlines.emplace_back(style, Outline(directed));
            directed.clear();
        }
    }
    return outlines;
}

}  // namespace nubiro
