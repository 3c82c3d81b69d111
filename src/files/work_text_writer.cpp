#include <algorithm>

#include "files/work_number.h"
#include "files/work_text.h"

namespace nubiro {

namespace {

// The loop bounds, kept within the tables whatever the variables hold.
std::int32_t WrittenSegmentCount() { return std::clamp(SegmentCount, 1, MaxSegmentIndex + 1); }
std::int32_t WrittenStyleTop() { return std::min(StyleTop, MaxStyleIndex); }

std::size_t OwnedCellCount() {
    std::size_t count = 0;
    for (const OwnerColumn& column : OwnerMap) {
        count += static_cast<std::size_t>(std::count_if(
            column.begin(), column.end(), [](std::int32_t owner) { return owner > 0; }));
    }
    return count;
}

std::size_t LineCount() {
    return 3 + 5 * std::size_t(WrittenSegmentCount() - 1) + 3 * OwnedCellCount() + 1 +
           3 * std::size_t{ShownSwatches} + 1 + 2 * std::size_t(std::max(WrittenStyleTop() + 1, 0));
}

char* PutSegments(char* out) {
    const std::int32_t count = WrittenSegmentCount();
    for (std::int32_t i = 1; i < count; ++i) {
        const Segment& segment = Segments[i];
        for (const std::int32_t value :
             {segment.X, segment.Y, segment.DX, segment.DY, segment.Style}) {
            out = PutWorkNumber(out, value);
        }
    }
    return out;
}

// Cells by ascending x, then ascending y; cells without an owner are left out.
char* PutOwnerCells(char* out) {
    for (std::int32_t x = 0; x <= MaxOwnerCoord; ++x) {
        const OwnerColumn& column = OwnerMap[x];
        for (std::int32_t y = 0; y <= MaxOwnerCoord; ++y) {
            if (column[y] <= 0) continue;
            out = PutWorkNumber(out, x);
            out = PutWorkNumber(out, y);
            out = PutWorkNumber(out, column[y]);
        }
    }
    return PutWorkNumber(out, -1);
}

char* PutPalette(char* out) {
    for (std::int32_t i = 0; i < ShownSwatches; ++i) {
        out = PutWorkNumber(out, Palette[i].R);
        out = PutWorkNumber(out, Palette[i].G);
        out = PutWorkNumber(out, Palette[i].B);
    }
    return out;
}

char* PutStyles(char* out) {
    out = PutWorkNumber(out, StyleTop);
    const std::int32_t top = WrittenStyleTop();
    for (std::int32_t i = 0; i <= top; ++i) {
        out = PutWorkNumber(out, StyleWidth[i]);
        out = PutWorkNumber(out, StyleColor[i]);
    }
    return out;
}

}  // namespace

void WriteWorkText(std::string& text) {
    // Room for the longest form of every line, cut to what was written: one pass, no growing.
    text.resize(LineCount() * MaxWorkLineBytes);
    char* out = text.data();
    out = PutWorkNumber(out, CanvasWidth);
    out = PutWorkNumber(out, CanvasHeight);
    out = PutWorkNumber(out, SegmentCount);
    out = PutSegments(out);
    out = PutOwnerCells(out);
    out = PutPalette(out);
    out = PutStyles(out);
    text.resize(static_cast<std::size_t>(out - text.data()));
}

}  // namespace nubiro
