/*
 * Fills the document's global tables directly with large, repeatable drawings. Each function sets
 * the canvas and styles first, then the segments from index 1, and last SegmentCount, one past the
 * last index filled. Coordinates and steps are pixels times 20, and a segment's style number runs
 * from 1 to StyleTop + 1. The random generators have fixed seeds, so changing the number or order
 * of draws changes the drawing.
 */
#include "support/largest_document.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "document/document.h"

namespace nubiro::testing {

void FillLargestDocument() {
    CanvasWidth = MaxCanvasSize;
    CanvasHeight = MaxCanvasSize;
    StyleTop = MaxStyleIndex;
    for (std::int32_t i = 0; i <= StyleTop; ++i) {
        StyleWidth[i] = static_cast<std::uint8_t>(1 + i % 12);
        StyleColor[i] = i * 16411;
    }
    // Strokes of 50 short steps, each from a new place in a new style.
    std::mt19937 random(7);
    auto between = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t style = 1;
    for (std::int32_t k = 1; k <= MaxSegmentIndex; ++k) {
        // True at 1, 51, 101 and so on; between these each segment starts where the last one
        // ended.
        if (k % 50 == 1) {
            x = between(0, MaxCanvasSize - 1);
            y = between(0, MaxCanvasSize - 1);
            style = between(1, StyleTop + 1);
        }
        // Clamping keeps the stroke on the canvas: from x = 2 a draw of -6 gives 0, a step of -2.
        const std::int32_t toX = std::clamp(x + between(-6, 6), 0, MaxCanvasSize - 1);
        const std::int32_t toY = std::clamp(y + between(-6, 6), 0, MaxCanvasSize - 1);
        Segments[k] = {20 * x, 20 * y, 20 * (toX - x), 20 * (toY - y), style};
        x = toX;
        y = toY;
    }
    SegmentCount = MaxSegmentIndex + 1;
    // Owner cells naming segments all over the table.
    for (std::int32_t cx = 0; cx <= MaxOwnerCoord; ++cx) {
        for (std::int32_t cy = 0; cy <= MaxOwnerCoord; ++cy) {
            // The remainder plus 1 stays within 1 to MaxSegmentIndex, so no cell names segment 0.
            OwnerMap[cx][cy] = 1 + (cx * (MaxOwnerCoord + 1) + cy) % MaxSegmentIndex;
        }
    }
}

void FillWidestPensDocument() {
    CanvasWidth = MaxCanvasSize;
    CanvasHeight = MaxCanvasSize;
    StyleTop = MaxStyleIndex - 1;
    for (std::int32_t i = 0; i <= StyleTop; ++i) {
        StyleWidth[i] = 255;
        StyleColor[i] = i * 4099;
    }
    for (std::int32_t k = 1; k <= MaxSegmentIndex; ++k) {
        // 37 shares no factor with 1000, so the starts visit every pixel column before one
        // repeats.
        const std::int32_t x = (k * 37) % MaxCanvasSize;
        // The end mirrors the start, so the chords all cross at the canvas centre: x = 37 runs to
        // 963.
        Segments[k] = {x * 20, 0, (MaxCanvasSize - 2 * x) * 20, MaxCanvasSize * 20,
                       1 + k % (StyleTop + 1)};
        Erased[k] = false;
    }
    SegmentCount = MaxSegmentIndex + 1;
}

void FillFreehandDocument(std::int32_t segments, std::int32_t pens) {
    FillFreehandDocument(segments, pens, MaxCanvasSize, MaxCanvasSize);
}

// Needs segments up to MaxSegmentIndex, pens from 1 to MaxStyleIndex + 1, and a width and height
// of at least 1.
void FillFreehandDocument(std::int32_t segments, std::int32_t pens, std::int32_t width,
                          std::int32_t height) {
    CanvasWidth = width;
    CanvasHeight = height;
    StyleTop = pens - 1;
    for (std::int32_t i = 0; i <= StyleTop; ++i) {
        StyleWidth[i] = static_cast<std::uint8_t>(1 + i % 12);
        StyleColor[i] = i * 1398101;
    }
    std::mt19937 random(11);
    auto between = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t style = 1;
    for (std::int32_t k = 1; k <= segments; ++k) {
        if (k % 50 == 1) {
            x = between(0, width - 1);
            y = between(0, height - 1);
            style = between(1, pens);
        }
        const std::int32_t toX = std::clamp(x + between(-6, 6), 0, width - 1);
        const std::int32_t toY = std::clamp(y + between(-6, 6), 0, height - 1);
        Segments[k] = {20 * x, 20 * y, 20 * (toX - x), 20 * (toY - y), style};
        // Clears a mark that an earlier document may have left at this index.
        Erased[k] = false;
        x = toX;
        y = toY;
    }
    SegmentCount = segments + 1;
}

}  // namespace nubiro::testing
