// Work texts and documents the file tests share: the blank document after start-up, the
// one-segment example, and a copy of the whole document to tell whether reading changed it.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/stroke.h"
#include "files/work_text.h"
#include "support/fresh_program.h"
#include "swf/movie_writer.h"

namespace nubiro::testing {

// The 63 palette lines of the start-up palette: swatches 0..8, then 9..20 black.
inline std::vector<std::int64_t> StartPaletteValues() {
    std::vector<std::int64_t> values{0, 0, 0,   255, 255, 255, 198, 195, 198, 255, 0,   0, 255, 255,
                                     0, 0, 255, 0,   0,   255, 255, 0,   0,   255, 255, 0, 255};
    values.resize(63, 0);
    return values;
}

// 400, 300, 1, −1, the palette, 0, 1, 0: the 70 lines of a blank document.
inline std::vector<std::int64_t> BlankValues() {
    std::vector<std::int64_t> values{400, 300, 1, -1};
    for (const auto v : StartPaletteValues()) values.push_back(v);
    values.insert(values.end(), {0, 1, 0});
    return values;
}

// The 84 lines of a 400 × 300 document holding one straight line from pixel (10, 20) to (13, 20).
inline std::vector<std::int64_t> OneSegmentValues() {
    std::vector<std::int64_t> values{400, 300, 2,  200, 400, 60, 0,  1, 10,
                                     20,  1,   11, 20,  1,   12, 20, 1, -1};
    for (const auto v : StartPaletteValues()) values.push_back(v);
    values.insert(values.end(), {0, 1, 0});
    return values;
}

// One line's text in the writer's form, without its CR LF.
inline std::string WriterLine(std::int64_t value) {
    std::string line = value >= 0 ? " " : "";
    line += std::to_string(value);
    line += ' ';
    return line;
}

inline std::vector<std::string> WriterLines(const std::vector<std::int64_t>& values) {
    std::vector<std::string> lines;
    for (const auto v : values) lines.push_back(WriterLine(v));
    return lines;
}

// The lines joined, each ended by CR LF.
inline std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// The work text of the document as it stands.
inline std::string WorkTextNow() {
    std::string text;
    WriteWorkText(text);
    return text;
}

inline std::string WorkTextOf(const std::vector<std::int64_t>& values) {
    return Join(WriterLines(values));
}

// After start-up, the user draws the straight line of the one-segment example.
inline void DrawOneSegmentExample() {
    StartFreshProgram();
    StartStrokePoints(10, 20);
    ComputeScale(CanvasWidth, CanvasHeight);
    FindOrAddStyle(1, 0);
    AppendStroke(13, 20);
}

// The tables' bytes are compared whole; their elements have no padding.
template <typename Table>
bool SameBytes(const Table& a, const Table& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// Every table and variable that reading could change. Held on the heap: it is 6 MB.
struct DocumentCopy {
    std::int32_t canvasWidth = CanvasWidth;
    std::int32_t canvasHeight = CanvasHeight;
    std::int32_t segmentCount = SegmentCount;
    std::array<Segment, MaxSegmentIndex + 1> segments = Segments;
    std::array<bool, MaxSegmentIndex + 1> erased = Erased;
    std::array<OwnerColumn, MaxOwnerCoord + 1> ownerMap = OwnerMap;
    std::array<std::uint8_t, MaxStyleIndex + 1> styleWidth = StyleWidth;
    std::array<std::int32_t, MaxStyleIndex + 1> styleColor = StyleColor;
    std::int32_t styleTop = StyleTop;
    std::int32_t currentStyle = CurrentStyle;
    std::array<Rgb, MaxPaletteIndex + 1> palette = Palette;
    std::int32_t paletteIndex = PaletteIndex;

    static std::unique_ptr<DocumentCopy> Take() { return std::make_unique<DocumentCopy>(); }

    // True when the document is still exactly as it was copied.
    bool Unchanged() const {
        const auto now = Take();
        return canvasWidth == now->canvasWidth && canvasHeight == now->canvasHeight &&
               segmentCount == now->segmentCount && styleTop == now->styleTop &&
               currentStyle == now->currentStyle && paletteIndex == now->paletteIndex &&
               SameBytes(segments, now->segments) && SameBytes(erased, now->erased) &&
               SameBytes(ownerMap, now->ownerMap) && SameBytes(styleWidth, now->styleWidth) &&
               SameBytes(styleColor, now->styleColor) && SameBytes(palette, now->palette);
    }
};

}  // namespace nubiro::testing
