// A copy of the whole drawing: everything a reset changes, kept compactly (only the segments up
// to the last one in use, the erased flags that are set, the owner cells that name a segment).
// Clear keeps one so that it can be taken back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"

namespace nubiro {

// One OwnerMap cell: x × (MaxOwnerCoord + 1) + y, and the segment number it holds.
struct OwnerCell {
    std::int32_t Cell = 0;
    std::int32_t Owner = 0;
    bool operator==(const OwnerCell&) const = default;
};

struct DrawingCopy {
    std::int32_t CanvasWidth = 0;
    std::int32_t CanvasHeight = 0;
    std::int32_t SegmentCount = 0;
    std::vector<Segment> Segments;  // entries 1.., up to the last that is not all zero
    std::vector<std::int32_t> Erased;
    std::vector<OwnerCell> Owners;
    std::vector<Rgb> Palette;
    std::int32_t PaletteIndex = 0;
    std::uint8_t FirstStyleWidth = 0;  // StyleWidth[0], which a reset sets to 1
    std::string FilePath;
    std::string FileName;
    bool operator==(const DrawingCopy&) const = default;
};

DrawingCopy CopyDrawing();
void RestoreDrawing(const DrawingCopy& copy);
std::size_t DrawingCopyBytes(const DrawingCopy& copy);

}  // namespace nubiro
