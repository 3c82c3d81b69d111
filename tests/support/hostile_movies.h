// Movies made to cost a renderer as much as they can: many edges of the widest line there is
// (65,535 twips) over a small stage, plain, compressed, or one such shape placed many times; a
// fill whose outline crosses itself everywhere; a shape whose bounds lie about its edges; and
// many small shapes, placed plainly or turned and translucent.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "support/movie_samples.h"

namespace nubiro::testing {

constexpr std::int32_t HostileStageTwips = 2000;  // 100 pixels a side

// A DefineShape3 tag: edges zigzagging across the stage with the widest line, black at the
// given opacity.
inline Bytes WidestLineShape(int id, int edges, int alpha) {
    SwfBytes shape;
    shape.U16(id).Rect(0, HostileStageTwips, 0, HostileStageTwips).U8(0).U8(1).U16(65535);
    shape.U8(0).U8(0).U8(0).U8(alpha).U8(0x01);
    shape.Change({.move = true, .x = 100, .y = 100, .line = 1}, 0, 1);
    for (int i = 0; i < edges; ++i) shape.Line(i % 2 == 0 ? 1800 : -1800, i % 4 < 2 ? 37 : -37);
    return Tag(32, shape.EndShape().bytes());
}

// The movie with its body through zlib, as a CWS file.
inline Bytes Compressed(const Bytes& movie) {
    uLongf size = compressBound(static_cast<uLong>(movie.size()));
    Bytes out(8 + size);
    std::copy(movie.begin(), movie.begin() + 8, out.begin());
    out[0] = 'C';
    if (compress2(out.data() + 8, &size, movie.data() + 8, static_cast<uLong>(movie.size() - 8),
                  9) != Z_OK) {
        return {};
    }
    out.resize(8 + size);
    return out;
}

inline Bytes WidestLinesMovie(int edges, int alpha = 255) {
    return HandMadeMovie(HostileStageTwips, HostileStageTwips,
                         {WidestLineShape(1, edges, alpha), PlaceObject2(1, 1)});
}

// One shape of the given edges placed at every depth from 1 up.
inline Bytes PlacedManyTimesMovie(int edges, int placements, int alpha = 255) {
    std::vector<Bytes> tags = {WidestLineShape(1, edges, alpha)};
    for (int depth = 1; depth <= placements; ++depth) tags.push_back(PlaceObject2(depth, 1));
    return HandMadeMovie(HostileStageTwips, HostileStageTwips, tags);
}

constexpr std::int32_t StarStageTwips = 8000;  // 400 pixels a side

// One translucent fill whose outline is a star of edges (odd) straight edges, each a chord
// across nearly the whole circle of 3,900 twips about the stage's centre: every edge crosses
// most rows and every other edge.
inline Bytes FillStarMovie(int edges) {
    SwfBytes shape;
    shape.U16(1).Rect(0, StarStageTwips, 0, StarStageTwips);
    shape.U8(1).U8(0x00).U8(200).U8(40).U8(40).U8(128).U8(0).U8(0x10);
    const int step = edges / 2;  // with edges odd, every point once before the first again
    const auto point = [&](int i) {
        const double angle = 2 * std::numbers::pi *
                             static_cast<double>((static_cast<long long>(i) * step) % edges) /
                             edges;
        return std::pair<std::int32_t, std::int32_t>(
            static_cast<std::int32_t>(std::lround(4000 + 3900 * std::cos(angle))),
            static_cast<std::int32_t>(std::lround(4000 + 3900 * std::sin(angle))));
    };
    auto [x, y] = point(0);
    shape.Change({.move = true, .x = x, .y = y, .fill1 = 1}, 1, 0);
    for (int i = 1; i <= edges; ++i) {
        const auto [toX, toY] = point(i);
        shape.Line(toX - x, toY - y);
        x = toX;
        y = toY;
    }
    return HandMadeMovie(StarStageTwips, StarStageTwips,
                         {Tag(32, shape.EndShape().bytes()), PlaceObject2(1, 1)});
}

// A shape whose bounds claim a pixel while its edges, ±65,535 twips each, cross the stage back
// and forth, with a translucent fill on one side and the widest line.
inline Bytes LyingBoundsMovie(int edges) {
    SwfBytes shape;
    shape.U16(1).Rect(0, 20, 0, 20);
    shape.U8(1).U8(0x00).U8(40).U8(120).U8(200).U8(128);
    shape.U8(1).U16(65535).U8(0).U8(0).U8(0).U8(100).U8(0x11);
    shape.Change({.move = true, .x = -31000, .y = -31000, .fill1 = 1, .line = 1}, 1, 1);
    for (int i = 0; i < edges; ++i) {
        const std::int32_t wobble = 13 * (i % 97);
        shape.Line(i % 2 == 0 ? 65535 : -65535, i % 2 == 0 ? 65535 - wobble : wobble - 65535, 17);
    }
    return HandMadeMovie(HostileStageTwips, HostileStageTwips,
                         {Tag(32, shape.EndShape().bytes()), PlaceObject2(1, 1)});
}

// A small shape: a translucent square with a translucent outline a pixel wide.
inline Bytes SmallSquareShape(int id) {
    SwfBytes shape;
    shape.U16(id).Rect(0, 400, 0, 400);
    shape.U8(1).U8(0x00).U8(0).U8(90).U8(160).U8(100);
    shape.U8(1).U16(20).U8(160).U8(20).U8(20).U8(150).U8(0x11);
    shape.Change({.move = true, .x = 0, .y = 0, .fill1 = 1, .line = 1}, 1, 1);
    shape.Line(400, 0).Line(0, 400).Line(-400, 0).Line(0, -400);
    return Tag(32, shape.EndShape().bytes());
}

// The small square placed at every depth from 1 up, each turned a little more than the last
// and moved about the stage.
inline Bytes TurnedPlacementsMovie(int placements) {
    std::vector<Bytes> tags = {SmallSquareShape(1)};
    for (int depth = 1; depth <= placements; ++depth) {
        const double angle = depth * 0.001;
        const auto fixed = [](double v) {
            return static_cast<std::int32_t>(std::lround(v * 65536));
        };
        SwfBytes place;
        place.U8(PlaceHasCharacter | PlaceHasMatrix).U16(depth).U16(1);
        place.Bits(1, 1)
            .Bits(19, 5)
            .Bits(fixed(std::cos(angle)), 19)
            .Bits(fixed(std::cos(angle)), 19);
        place.Bits(1, 1)
            .Bits(19, 5)
            .Bits(fixed(std::sin(angle)), 19)
            .Bits(fixed(-std::sin(angle)), 19);
        place.Bits(14, 5).Bits((depth * 37) % 1800, 14).Bits((depth * 91) % 1800, 14);
        tags.push_back(Tag(PlaceObject2Code, place.Align().bytes()));
    }
    return HandMadeMovie(HostileStageTwips, HostileStageTwips, tags);
}

// As many small squares as there are depths, each a shape of its own placed once.
inline Bytes ManyShapesMovie(int shapes) {
    std::vector<Bytes> tags;
    for (int id = 1; id <= shapes; ++id) {
        tags.push_back(SmallSquareShape(id));
        tags.push_back(PlaceObject2(id, id));
    }
    return HandMadeMovie(HostileStageTwips, HostileStageTwips, tags);
}

}  // namespace nubiro::testing
