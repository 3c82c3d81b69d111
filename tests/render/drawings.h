// Drawings the renderer's picture tests share: random lines of many pens, dense freehand, and
// hand-made movies of curves, fills and placements.
#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "support/movie_samples.h"
#include "written_movie.h"

namespace nubiro::testing {

// Random lines across a canvas, pens from a few widths up to wide ones.
inline std::vector<Line> RandomLines(int count, int width, int height, int widest, unsigned seed) {
    std::mt19937 random(seed);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<Line> lines;
    for (int i = 0; i < count; ++i) {
        const double x = between(0, width * 4) / 4.0;
        const double y = between(0, height * 4) / 4.0;
        const bool shortOne = i % 3 == 0;
        const double toX = shortOne ? std::clamp(x + between(-6, 6), 0.0, 1.0 * width)
                                    : between(0, width * 4) / 4.0;
        const double toY = shortOne ? std::clamp(y + between(-6, 6), 0.0, 1.0 * height)
                                    : between(0, height * 4) / 4.0;
        lines.push_back({x, y, toX, toY, between(1, widest), between(0, 7) * 0x252525});
    }
    return lines;
}

inline Bytes CurveAndSquareMovie() {
    SwfBytes curve;
    curve.U16(1).Rect(0, 4000, 0, 4000).U8(0).U8(1).U16(300).U8(0).U8(0).U8(200).U8(0x01);
    curve.Change({.move = true, .x = 0, .y = 2000, .line = 1}, 0, 1);
    curve.Curve(2000, -2000, 2000, 2000).Line(-1000, 1500).EndShape();
    SwfBytes square;
    square.U16(2).Rect(0, 4000, 0, 4000);
    square.U8(1).U8(0x00).U8(0).U8(160).U8(0);
    square.U8(1).U16(80).U8(200).U8(0).U8(0).U8(0x11);
    square.Change({.move = true, .x = 400, .y = 400, .fill1 = 1, .line = 1}, 1, 1);
    square.Line(3200, 0).Line(0, 3200).Line(-3200, 0).Line(0, -3200).EndShape();
    return HandMadeMovie(
        4000, 4000,
        {Tag(2, square.bytes()), Tag(2, curve.bytes()), PlaceObject2(1, 2), PlaceObject2(2, 1)});
}

// A fill, a pen wide enough to cover whole bands of rows over it, and a smaller fill over the
// pen: the fill under the pen is hidden where the pen covers it, the one over it never.
inline Bytes FillsAroundAWidePenMovie() {
    SwfBytes under;
    under.U16(1).Rect(0, 4000, 0, 4000).U8(1).U8(0x00).U8(0).U8(160).U8(0).U8(0).U8(0x10);
    under.Change({.move = true, .x = 200, .y = 200, .fill1 = 1}, 1, 0);
    under.Line(3600, 0).Line(0, 3600).Line(-3600, 0).Line(0, -3600).EndShape();
    SwfBytes pen;
    pen.U16(2).Rect(0, 4000, 0, 4000).U8(0).U8(1).U16(1600).U8(50).U8(60).U8(70).U8(0x01);
    pen.Change({.move = true, .x = -400, .y = 2000, .line = 1}, 0, 1);
    pen.Line(4800, 0).EndShape();
    SwfBytes over;
    over.U16(3).Rect(0, 4000, 0, 4000).U8(1).U8(0x00).U8(200).U8(200).U8(0).U8(0).U8(0x10);
    over.Change({.move = true, .x = 1400, .y = 1400, .fill1 = 1}, 1, 0);
    over.Line(1200, 0).Line(0, 1200).Line(-1200, 0).Line(0, -1200).EndShape();
    return HandMadeMovie(4000, 4000,
                         {Tag(2, under.bytes()), Tag(2, pen.bytes()), Tag(2, over.bytes()),
                          PlaceObject2(1, 1), PlaceObject2(2, 2), PlaceObject2(3, 3)});
}

// A random walk of short steps with the default pen, as dense freehand is drawn: its strokes
// cross one another and their neighbours all over.
inline std::vector<Line> DenseFreehand(int steps, int width, int height, unsigned seed,
                                       int pen = 1) {
    std::mt19937 random(seed);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<Line> lines;
    double x = width / 2.0, y = height / 2.0;
    for (int i = 0; i < steps; ++i) {
        const double toX = std::clamp(x + between(-24, 24) / 4.0, 0.0, 1.0 * width);
        const double toY = std::clamp(y + between(-24, 24) / 4.0, 0.0, 1.0 * height);
        lines.push_back({x, y, toX, toY, pen, 0x202020});
        x = toX;
        y = toY;
    }
    return lines;
}

}  // namespace nubiro::testing
