// The drawings the reload benchmark shows, made in the document's tables; the renderer's
// benchmark draws the same ones alone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>

#include "document/document.h"

namespace nubiro {

enum class Drawing { Freehand, FreehandDefaultPen, LongLines };

// Freehand strokes: short steps of a random walk, one pen of width 1 to 12 per stroke, or the
// default pen (1 pixel) throughout. Long lines: every segment a chord across the canvas with a
// pen of width 1 to 12, the most pixels a segment can cover.
inline void MakeDocument(int segments, int width, int height, Drawing drawing) {
    constexpr int StrokeLength = 50;  // segments of one freehand stroke
    ZeroDocumentState();
    CanvasWidth = width;
    CanvasHeight = height;
    std::mt19937 random(7);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    StyleTop = 11;
    for (int i = 0; i <= StyleTop; ++i) {
        StyleWidth[i] = static_cast<std::uint8_t>(i + 1);
        StyleColor[i] = between(0, 0xFFFFFF);
    }
    SegmentCount = 1;
    int x = 0;
    int y = 0;
    int style = 1;
    for (int k = 0; k < segments; ++k) {
        if (drawing == Drawing::LongLines || k % StrokeLength == 0) {
            x = between(0, width - 1);
            y = between(0, height - 1);
            style = drawing == Drawing::FreehandDefaultPen ? 1 : between(1, StyleTop + 1);
        }
        const int toX = drawing == Drawing::LongLines
                            ? between(0, width - 1)
                            : std::clamp(x + between(-6, 6), 0, width - 1);
        const int toY = drawing == Drawing::LongLines
                            ? between(0, height - 1)
                            : std::clamp(y + between(-6, 6), 0, height - 1);
        Segments[SegmentCount++] = {x * 20, y * 20, (toX - x) * 20, (toY - y) * 20, style};
        x = toX;
        y = toY;
    }
}

}  // namespace nubiro
