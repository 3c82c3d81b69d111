#include <algorithm>

#include "files/work_number.h"
#include "files/work_text.h"

namespace nubiro {

namespace {

void WriteSegments(std::string& text) {
    const std::int32_t count = std::min(SegmentCount, MaxSegmentIndex + 1);
    for (std::int32_t i = 1; i < count; ++i) {
        const Segment& segment = Segments[i];
        for (const std::int32_t value :
             {segment.X, segment.Y, segment.DX, segment.DY, segment.Style}) {
            AppendWorkNumber(text, value);
        }
    }
}

// Cells by ascending x, then ascending y; cells without an owner are left out.
void WriteOwnerCells(std::string& text) {
    for (std::int32_t x = 0; x <= MaxOwnerCoord; ++x) {
        const OwnerColumn& column = OwnerMap[x];
        for (std::int32_t y = 0; y <= MaxOwnerCoord; ++y) {
            if (column[y] <= 0) continue;
            AppendWorkNumber(text, x);
            AppendWorkNumber(text, y);
            AppendWorkNumber(text, column[y]);
        }
    }
    AppendWorkNumber(text, -1);
}

void WritePalette(std::string& text) {
    for (std::int32_t i = 0; i < ShownSwatches; ++i) {
        AppendWorkNumber(text, Palette[i].R);
        AppendWorkNumber(text, Palette[i].G);
        AppendWorkNumber(text, Palette[i].B);
    }
}

void WriteStyles(std::string& text) {
    AppendWorkNumber(text, StyleTop);
    const std::int32_t top = std::min(StyleTop, MaxStyleIndex);
    for (std::int32_t i = 0; i <= top; ++i) {
        AppendWorkNumber(text, StyleWidth[i]);
        AppendWorkNumber(text, StyleColor[i]);
    }
}

}  // namespace

void WriteWorkText(std::string& text) {
    text.clear();
    AppendWorkNumber(text, CanvasWidth);
    AppendWorkNumber(text, CanvasHeight);
    AppendWorkNumber(text, SegmentCount);
    WriteSegments(text);
    WriteOwnerCells(text);
    WritePalette(text);
    WriteStyles(text);
}

}  // namespace nubiro
