// Movies made to cost a renderer as much as they can: many edges of the widest line there is
// (65,535 twips) over a small stage, plain, compressed, or one such shape placed many times.
#pragma once

#include <zlib.h>

#include <algorithm>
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

}  // namespace nubiro::testing
