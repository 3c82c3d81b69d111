/*
 * Packs the global drawing tables into a compact value and unpacks it again. Sparse tables become
 * lists of the entries in use, so restoring must clear each of those tables before it writes the
 * list back.
 */
#include "document/drawing_copy.h"

#include <algorithm>

#include "document/session.h"

namespace nubiro {

namespace {

constexpr std::int32_t OwnerRows = MaxOwnerCoord + 1;

// Searches down from the table's end without regard to SegmentCount, so nonzero entries at or past
// the count are kept too. Gives 0 when all are zero.
std::int32_t LastSegmentInUse() {
    std::int32_t last = MaxSegmentIndex;
    while (last > 0 && Segments[last] == Segment{}) --last;
    return last;
}

}  // namespace

DrawingCopy CopyDrawing() {
    DrawingCopy copy;
    copy.CanvasWidth = CanvasWidth;
    copy.CanvasHeight = CanvasHeight;
    copy.SegmentCount = SegmentCount;
    // With 3 as the last in use this takes entries 1 to 3; with 0 the list is empty.
    copy.Segments.assign(Segments.begin() + 1, Segments.begin() + 1 + LastSegmentInUse());
    for (std::int32_t k = 0; k <= MaxSegmentIndex; ++k) {
        if (Erased[k]) copy.Erased.push_back(k);
    }
    for (std::int32_t x = 0; x < OwnerRows; ++x) {
        for (std::int32_t y = 0; y < OwnerRows; ++y) {
            // Cell (2, 5) is stored as 2 × 1001 + 5 = 2007; restoring divides by 1001 for x = 2
            // and takes the remainder for y = 5.
            if (OwnerMap[x][y] != 0) copy.Owners.push_back({x * OwnerRows + y, OwnerMap[x][y]});
        }
    }
    copy.Palette.assign(Palette.begin(), Palette.end());
    copy.PaletteIndex = PaletteIndex;
    copy.FirstStyleWidth = StyleWidth[0];
    copy.FilePath = FilePath;
    copy.FileName = FileName;
    return copy;
}

// The lists must fit the tables, as those from CopyDrawing do, since nothing is checked here.
void RestoreDrawing(const DrawingCopy& copy) {
    CanvasWidth = copy.CanvasWidth;
    CanvasHeight = copy.CanvasHeight;
    SegmentCount = copy.SegmentCount;
    Segments.fill(Segment{});
    std::copy(copy.Segments.begin(), copy.Segments.end(), Segments.begin() + 1);
    Erased.fill(false);
    for (const std::int32_t k : copy.Erased) Erased[k] = true;
    for (auto& column : OwnerMap) column.fill(0);
    for (const OwnerCell& cell : copy.Owners) {
        OwnerMap[cell.Cell / OwnerRows][cell.Cell % OwnerRows] = cell.Owner;
    }
    std::copy(copy.Palette.begin(), copy.Palette.end(), Palette.begin());
    PaletteIndex = copy.PaletteIndex;
    StyleWidth[0] = copy.FirstStyleWidth;
    FilePath = copy.FilePath;
    FileName = copy.FileName;
}

// Counts capacity, not size, to include the spare room that push_back leaves.
std::size_t DrawingCopyBytes(const DrawingCopy& copy) {
    return sizeof(copy) + copy.Segments.capacity() * sizeof(Segment) +
           copy.Erased.capacity() * sizeof(std::int32_t) +
           copy.Owners.capacity() * sizeof(OwnerCell) + copy.Palette.capacity() * sizeof(Rgb) +
           copy.FilePath.capacity() + copy.FileName.capacity();
}

}  // namespace nubiro
