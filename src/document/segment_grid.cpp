#include "document/segment_grid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <initializer_list>

#include "document/document.h"
#include "document/movie_reach.h"

namespace nubiro {

namespace {

// Levels of square cells, 8, 16, … 1024 pixels wide, over the largest canvas and the eraser's
// reach past it. Each segment is listed once, in the level whose cells are at least as wide as
// its reach and there in the cell that holds the reach's top-left corner; its reach then ends
// within the next cell right and down. Wide or long lines so go to coarse cells instead of
// into every fine cell they cover, which keeps the grid as small and as quick to make as the
// segment table whatever the widths. Coordinates beyond the region count as at its edge when
// cells are chosen, which keeps the look-up right, only slower out there.
constexpr int FinestCellPixels = 8;
constexpr int Levels = 8;
constexpr int RegionPixels = FinestCellPixels << (Levels - 1);
static_assert(RegionPixels >= MaxCanvasSize + EraserReach);

constexpr int FinestCellShift = std::countr_zero(unsigned{FinestCellPixels});
constexpr int CellsAcross(int level) { return RegionPixels / (FinestCellPixels << level); }

// Cells are numbered level by level, row by row.
constexpr std::array<int, Levels + 1> FirstCells = [] {
    std::array<int, Levels + 1> first{};
    for (int level = 0; level < Levels; ++level) {
        first[level + 1] = first[level] + CellsAcross(level) * CellsAcross(level);
    }
    return first;
}();
constexpr int CellCount = FirstCells[Levels];

// A box in canvas pixels.
struct Box {
    float Left, Top, Right, Bottom;
};

// The points within Half of the centre line's unbroken run both ways: those p with
// |Normal · p − Offset| ≤ Half.
struct Band {
    float NormalX, NormalY, Offset, Half;
};

// What the look-up tests of a segment before the eraser's own test: where its line as drawn
// lies, a pixel wider all round so that no rounding of that test can reach past it.
struct Listing {
    std::int32_t Segment;
    Box Reach;
    Band Across;
};

// What the grid holds: segments 1 .. IndexedEnd − 1 as they were then, under the line widths
// of styles 0 .. IndexedStyleTop. The segments of cell c are Listings[CellStarts[c] ..
// CellStarts[c + 1] − 1], in the order of their numbers.
bool Stale = true;
std::int32_t IndexedEnd = 1;
std::uint64_t IndexedSegments = 0;  // their hash
std::int32_t IndexedStyleTop = -1;
std::uint64_t IndexedWidths = 0;  // theirs
std::int32_t HighestIndexedStyle = 0;
std::array<Listing, MaxSegmentIndex + 1> Placed;       // by segment number
std::array<std::int32_t, MaxSegmentIndex + 1> Places;  // the cell of each
std::array<std::int32_t, CellCount + 1> CellStarts;
std::array<std::int32_t, CellCount> NextFree;  // while listing
std::array<Listing, MaxSegmentIndex> Listings;
std::array<std::int32_t, MaxSegmentIndex> Near;

Listing ListingOf(std::int32_t k) {
    const Segment s = ClampedSegment(Segments[k]);
    constexpr double pixelsPerTwip = 1.0 / TwipsPerPixel;  // the margin covers its rounding
    const double x0 = s.X * pixelsPerTwip;
    const double y0 = s.Y * pixelsPerTwip;
    const double x1 = (s.X + s.DX) * pixelsPerTwip;
    const double y1 = (s.Y + s.DY) * pixelsPerTwip;
    const double margin = HalfLineWidth(k) + 1;
    const double length = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
    const double normalX = length > 0 ? (y0 - y1) / length : 0;  // a point: a band everywhere
    const double normalY = length > 0 ? (x1 - x0) / length : 0;
    return {k,
            {static_cast<float>(std::min(x0, x1) - margin),
             static_cast<float>(std::min(y0, y1) - margin),
             static_cast<float>(std::max(x0, x1) + margin),
             static_cast<float>(std::max(y0, y1) + margin)},
            {static_cast<float>(normalX), static_cast<float>(normalY),
             static_cast<float>(normalX * x0 + normalY * y0), static_cast<float>(margin)}};
}

double InRegion(double pixel) { return std::clamp(pixel, 0.0, double{RegionPixels}); }

// The column or row at the level of a pixel within the region.
int CellAt(double pixel, int level) {
    const int cell = static_cast<int>(pixel) >> (FinestCellShift + level);
    return std::min(cell, CellsAcross(level) - 1);
}

int PlaceOf(const Box& reach) {
    const double left = InRegion(reach.Left);
    const double top = InRegion(reach.Top);
    const double extent = std::max(InRegion(reach.Right) - left, InRegion(reach.Bottom) - top);
    // The first level whose cells are as wide: the region's width at most, so the last level.
    const auto pixels = static_cast<unsigned>(std::max(std::ceil(extent), 1.0));
    const int level = std::max(static_cast<int>(std::bit_width(pixels - 1)) - FinestCellShift, 0);
    return FirstCells[level] + CellAt(top, level) * CellsAcross(level) + CellAt(left, level);
}

// The eraser's square, and its middle and half sides for the band.
struct Query {
    double Left, Top, Right, Bottom;
    double MiddleX, MiddleY, HalfX, HalfY;
};

bool MayMeet(const Listing& listing, const Query& q) {
    const Box& r = listing.Reach;
    const Band& b = listing.Across;
    return r.Left <= q.Right && r.Right >= q.Left && r.Top <= q.Bottom && r.Bottom >= q.Top &&
           std::abs(b.NormalX * q.MiddleX + b.NormalY * q.MiddleY - b.Offset) <=
               b.Half + std::abs(b.NormalX) * q.HalfX + std::abs(b.NormalY) * q.HalfY;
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

void Place(std::int32_t from, std::int32_t end) {
    for (std::int32_t k = from; k < end; ++k) {
        Placed[k] = ListingOf(k);
        Places[k] = PlaceOf(Placed[k].Reach);
        HighestIndexedStyle = std::max(HighestIndexedStyle, Segments[k].Style);
    }
}

// Segments 1 .. end − 1 sorted into their cells.
void List(std::int32_t end) {
    CellStarts.fill(0);
    for (std::int32_t k = 1; k < end; ++k) ++CellStarts[Places[k] + 1];
    for (int c = 0; c < CellCount; ++c) CellStarts[c + 1] += CellStarts[c];
    std::copy_n(CellStarts.begin(), CellCount, NextFree.begin());
    for (std::int32_t k = 1; k < end; ++k) Listings[NextFree[Places[k]]++] = Placed[k];
}

// A new stroke only adds segments and styles, whose places are added; anything else (an undo,
// an open, a reset) places them all again. Telling the two apart by the tables' contents costs a
// pass over them and misses no way of changing them. A segment naming a style past the table is
// drawn a pixel wide, and wider once a new style fills that number: then all are placed again.
void Update() {
    const std::int32_t end = SegmentsEnd();
    const std::int32_t styleTop = std::clamp(StyleTop, 0, MaxStyleIndex);
    const std::int32_t kept = std::min(end, IndexedEnd);
    const std::uint64_t keptHash = SegmentsHash(HashStart, 1, kept);
    const bool added =
        end >= IndexedEnd && styleTop >= IndexedStyleTop &&
        (styleTop == IndexedStyleTop || HighestIndexedStyle <= IndexedStyleTop + 1) &&
        keptHash == IndexedSegments && WidthsHash(IndexedStyleTop) == IndexedWidths;
    if (!added) HighestIndexedStyle = 0;
    const std::int32_t from = added ? IndexedEnd : 1;
    Place(from, end);
    if (from < end || !added) List(end);
    IndexedSegments = SegmentsHash(keptHash, kept, end);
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

// At each level, the cells from one before the box's first to its last in each direction hold
// every reach that may meet it.
std::span<const std::int32_t> SegmentsNear(double left, double top, double right, double bottom) {
    if (Stale || IndexedEnd != SegmentsEnd()) Update();
    const Query query{left,
                      top,
                      right,
                      bottom,
                      (left + right) / 2,
                      (top + bottom) / 2,
                      (right - left) / 2,
                      (bottom - top) / 2};
    std::size_t count = 0;
    for (int level = 0; level < Levels; ++level) {
        const int firstColumn = std::max(CellAt(InRegion(left), level) - 1, 0);
        const int lastColumn = CellAt(InRegion(right), level);
        const int lastRow = CellAt(InRegion(bottom), level);
        for (int row = std::max(CellAt(InRegion(top), level) - 1, 0); row <= lastRow; ++row) {
            const int rowCell = FirstCells[level] + row * CellsAcross(level);
            const std::int32_t last = CellStarts[rowCell + lastColumn + 1];
            for (std::int32_t i = CellStarts[rowCell + firstColumn]; i < last; ++i) {
                const Listing& listing = Listings[i];
                if (MayMeet(listing, query) && SegmentDrawn(listing.Segment)) {
                    Near[count++] = listing.Segment;
                }
            }
        }
    }
    return {Near.data(), count};
}

}  // namespace nubiro
