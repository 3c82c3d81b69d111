// Runs of one pen from shapes placed one over another, laid together as one shape's run: the
// strokes are put in the pieces one shape of all the edges would have planned them in, each in
// order of its first band and then of its edge, so that every pixel meets the strokes in the
// same order and the union comes out the same to the last bit.
#include <algorithm>
#include <numeric>
#include <vector>

#include "render/movie_render_plan.h"

namespace nubiro {

namespace {

// The strokes of one piece of the joined run, gathered from the runs' pieces.
struct Gathered {
    std::vector<PlannedStroke> strokes;
    std::vector<StrokeBands> bands;
    std::vector<std::uint32_t> edges;

    void Add(const StrokePiece& piece, std::size_t i, std::uint32_t edge) {
        strokes.push_back(piece.strokes[i]);
        bands.push_back(piece.bands[i]);
        edges.push_back(edge);
    }

    // In order of first band, then of edge; strokes of one edge (a curve's) keep their order.
    StrokePiece Sorted() && {
        std::vector<std::size_t> order(strokes.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return bands[a].first != bands[b].first ? bands[a].first < bands[b].first
                                                    : edges[a] < edges[b];
        });
        StrokePiece piece;
        piece.strokes.reserve(order.size());
        piece.bands.reserve(order.size());
        piece.edges.reserve(order.size());
        for (const std::size_t i : order) {
            piece.strokes.push_back(strokes[i]);
            piece.bands.push_back(bands[i]);
            piece.edges.push_back(edges[i]);
            piece.span = std::max(piece.span, bands[i].last - bands[i].first);
        }
        return piece;
    }
};

std::size_t PieceOf(std::uint32_t edge) { return edge / PieceEdges; }

}  // namespace

void JoinRuns(LineRun& last, LineRun&& after) {
    const std::uint32_t offset = last.edges;
    last.edges += after.edges;
    last.top = std::min(last.top, after.top);
    last.bottom = std::max(last.bottom, after.bottom);
    // The last run's final piece may take strokes of the run after it; the pieces before it
    // are whole already.
    Gathered gathered;
    std::size_t gatheredPiece = SIZE_MAX;
    if (!last.pieces.empty()) {
        StrokePiece& open = last.pieces.back();
        gatheredPiece = PieceOf(open.edges.front());
        for (std::size_t i = 0; i < open.strokes.size(); ++i) gathered.Add(open, i, open.edges[i]);
        last.pieces.pop_back();
    }
    // The strokes of `after` in the order of their edges, piece by piece.
    for (const StrokePiece& piece : after.pieces) {
        std::vector<std::size_t> order(piece.strokes.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return piece.edges[a] < piece.edges[b];
        });
        for (const std::size_t i : order) {
            const std::uint32_t edge = piece.edges[i] + offset;
            if (PieceOf(edge) != gatheredPiece) {
                if (!gathered.strokes.empty()) last.pieces.push_back(std::move(gathered).Sorted());
                gathered = {};
                gatheredPiece = PieceOf(edge);
            }
            gathered.Add(piece, i, edge);
        }
    }
    if (!gathered.strokes.empty()) last.pieces.push_back(std::move(gathered).Sorted());
}

}  // namespace nubiro
