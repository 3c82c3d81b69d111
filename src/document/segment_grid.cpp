#include "document/segment_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "document/document.h"
#include "document/movie_reach.h"

namespace nubiro {

namespace {

// Cells of 8 × 8 pixels over the largest canvas and the eraser's reach past it; whatever lies
// beyond falls into the edge cells, which keeps the look-up right, only slower out there.
constexpr int CellPixels = 8;
constexpr int GridCells = 128;
static_assert(GridCells * CellPixels > MaxCanvasSize + 2 * EraserReach);

// What the grid holds: segments 1 .. IndexedEnd − 1 as they were then, under the line widths
// of styles 0 .. IndexedStyleTop. Cell c lists the segments that may reach into it.
bool Stale = true;
std::int32_t IndexedEnd = 1;
std::uint64_t IndexedSegments = 0;  // their hash
std::int32_t IndexedStyleTop = -1;
std::uint64_t IndexedWidths = 0;  // theirs
std::array<std::vector<std::int32_t>, GridCells * GridCells> Cells;
// A segment is listed once per look-up: Seen[k] holds the number of the look-up that took it.
std::array<std::uint32_t, MaxSegmentIndex + 1> Seen{};
std::uint32_t LookUp = 0;
std::vector<std::int32_t> Near;

int CellOf(double pixel) {
    const double cell = std::floor(pixel / CellPixels);
    return static_cast<int>(std::clamp(cell, 0.0, GridCells - 1.0));
}

struct Line {
    double x0, y0, x1, y1, half;
};

Line LineOf(std::int32_t k) {
    const Segment s = ClampedSegment(Segments[k]);
    const double twips = TwipsPerPixel;
    const double x = s.X;
    const double y = s.Y;
    return {x / twips, y / twips, (x + s.DX) / twips, (y + s.DY) / twips, HalfLineWidth(k)};
}

// Calls cell(c) for every cell that the line's reach may touch: row by row, the columns over
// which the part of the line within the row (and half a width above and below it) runs.
template <typename Cell>
void ForCellsOf(const Line& line, Cell&& cell) {
    const double top = std::min(line.y0, line.y1) - line.half;
    const double bottom = std::max(line.y0, line.y1) + line.half;
    const double dy = line.y1 - line.y0;
    for (int row = CellOf(top); row <= CellOf(bottom); ++row) {
        double t0 = 0;
        double t1 = 1;
        if (dy != 0 && row > 0 && row < GridCells - 1) {
            const double bandTop = row * CellPixels - line.half;
            const double bandBottom = (row + 1) * CellPixels + line.half;
            t0 = std::clamp((bandTop - line.y0) / dy, 0.0, 1.0);
            t1 = std::clamp((bandBottom - line.y0) / dy, 0.0, 1.0);
        }
        const double xa = line.x0 + (line.x1 - line.x0) * t0;
        const double xb = line.x0 + (line.x1 - line.x0) * t1;
        const int first = CellOf(std::min(xa, xb) - line.half);
        const int last = CellOf(std::max(xa, xb) + line.half);
        for (int column = first; column <= last; ++column) cell(row * GridCells + column);
    }
}

constexpr std::uint64_t HashStart = 0xCBF29CE484222325ull;

// A value of each entry, mixed with its place, summed: the entries are hashed independently of
// each other, which is several times quicker than a chained hash.
std::uint64_t EntryHash(std::uint64_t place, std::initializer_list<std::int32_t> values) {
    std::uint64_t h = place * 0x9E3779B97F4A7C15ull;
    for (const std::int32_t value : values) {
        h = (h ^ static_cast<std::uint32_t>(value)) * 0x100000001B3ull;
    }
    return h * (h | 1);
}

// Segments from .. end − 1 hashed on after hash.
std::uint64_t SegmentsHash(std::uint64_t hash, std::int32_t from, std::int32_t end) {
    for (std::int32_t k = from; k < end; ++k) {
        const Segment& s = Segments[k];
        hash += EntryHash(k, {s.X, s.Y, s.DX, s.DY, s.Style});
    }
    return hash;
}

std::uint64_t WidthsHash(std::int32_t top) {
    std::uint64_t hash = HashStart;
    for (std::int32_t i = 0; i <= top; ++i) hash += EntryHash(i, {StyleWidth[i]});
    return hash;
}

void Index(std::int32_t from, std::int32_t end) {
    for (std::int32_t k = from; k < end; ++k) {
        ForCellsOf(LineOf(k), [k](int c) { Cells[c].push_back(k); });
    }
}

// A new stroke only adds segments and styles, which are added to the grid; anything else (an
// undo, an open, a reset) makes it again. Telling the two apart by the tables' contents costs a
// pass over them, far less than making the grid, and misses no way of changing them.
void Update() {
    const std::int32_t end = SegmentsEnd();
    const std::int32_t styleTop = std::clamp(StyleTop, 0, MaxStyleIndex);
    const bool added = end >= IndexedEnd && styleTop >= IndexedStyleTop &&
                       SegmentsHash(HashStart, 1, IndexedEnd) == IndexedSegments &&
                       WidthsHash(IndexedStyleTop) == IndexedWidths;
    if (added) {
        Index(IndexedEnd, end);
        IndexedSegments = SegmentsHash(IndexedSegments, IndexedEnd, end);
    } else {
        for (auto& cell : Cells) cell.clear();
        Index(1, end);
        IndexedSegments = SegmentsHash(HashStart, 1, end);
    }
    IndexedEnd = end;
    IndexedStyleTop = styleTop;
    IndexedWidths = WidthsHash(styleTop);
    Stale = false;
}

}  // namespace

void InvalidateSegmentGrid() { Stale = true; }

double HalfLineWidth(std::int32_t k) {
    const std::int32_t style = Segments[k].Style;
    const int width = style >= 1 && style <= MovieStyleCount() ? StyleWidth[style - 1] : 1;
    return std::max(width, 1) / 2.0;  // width 0 is drawn a pixel wide
}

std::span<const std::int32_t> SegmentsNear(double left, double top, double right, double bottom) {
    if (Stale || IndexedEnd != SegmentsEnd()) Update();
    if (++LookUp == 0) {  // the numbers went round: no segment counts as seen
        Seen.fill(0);
        LookUp = 1;
    }
    Near.clear();
    for (int row = CellOf(top); row <= CellOf(bottom); ++row) {
        for (int column = CellOf(left); column <= CellOf(right); ++column) {
            for (const std::int32_t k : Cells[row * GridCells + column]) {
                if (Seen[k] == LookUp || !SegmentDrawn(k)) continue;
                Seen[k] = LookUp;
                Near.push_back(k);
            }
        }
    }
    return Near;
}

}  // namespace nubiro
