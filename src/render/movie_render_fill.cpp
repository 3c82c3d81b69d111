#include "render/movie_render_fill.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace nubiro {

namespace {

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

OutlineEdge Directed(const ShapeEdge& e, std::uint16_t style) {
    if (e.FillStyle1 == style)
        return {e.FromX, e.FromY, e.ControlX, e.ControlY, e.ToX, e.ToY, e.Curved, false};
    return {e.ToX, e.ToY, e.ControlX, e.ControlY, e.FromX, e.FromY, e.Curved, false};
}

// The edges by start point. Each point's bucket keeps a scan position past the edges already
// used, so finding every next edge costs no more than one pass however many edges share a point.
class EdgesByStart {
  public:
    explicit EdgesByStart(const std::vector<OutlineEdge>& edges) : used_(edges.size(), false) {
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

// The edges in contour order: each contour follows the edges that start where the last one
// ended.
std::vector<OutlineEdge> Contours(const std::vector<OutlineEdge>& directed) {
    EdgesByStart starts(directed);
    std::vector<OutlineEdge> contours;
    contours.reserve(directed.size());
    for (std::size_t first = 0; first < directed.size(); ++first) {
        if (starts.Used(first)) continue;
        for (std::size_t at = first;;) {
            starts.Use(at);
            contours.push_back(directed[at]);
            contours.back().startsContour = at == first;
            if (!starts.TakeFrom(directed[at].toX, directed[at].toY, at)) break;
        }
    }
    return contours;
}

}  // namespace

std::vector<std::pair<std::uint16_t, std::vector<OutlineEdge>>> FillContours(
    std::span<const ShapeEdge> edges, std::size_t fillCount) {
    const auto sides = StyleSides(edges, fillCount);
    std::vector<std::pair<std::uint16_t, std::vector<OutlineEdge>>> outlines;
    std::vector<OutlineEdge> directed;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const std::uint16_t style = sides[i].first;
        directed.push_back(Directed(edges[sides[i].second], style));
        if (i + 1 == sides.size() || sides[i + 1].first != style) {
            outlines.emplace_back(style, Contours(directed));
            directed.clear();
        }
    }
    return outlines;
}

}  // namespace nubiro
