// Movies of lines given in canvas pixels, made by our own writer and read back, for the renderer's
// picture tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "document/document.h"
#include "document/stroke.h"
#include "support/fresh_program.h"
#include "support/movie_samples.h"
#include "swf/movie_reader.h"
#include "swf/movie_writer.h"

namespace nubiro::testing {

// A stroke in canvas pixels, as the document holds it.
struct Line {
    double x0, y0, x1, y1;
    int width;
    std::int32_t colour;  // red + 256 × green + 65536 × blue
};

inline Movie Read(const Bytes& bytes) {
    MovieReadResult result = ReadMovie(bytes);
    EXPECT_TRUE(result.ok) << result.error;
    return std::move(result.movie);
}

// The movie our writer makes of a canvas with these lines; erased lines are left out of it.
inline Movie WrittenMovie(int width, int height, const std::vector<Line>& lines,
                          bool erased = false) {
    StartFreshProgram();
    CanvasWidth = width;
    CanvasHeight = height;
    for (const Line& line : lines) {
        EXPECT_TRUE(FindOrAddStyle(line.width, line.colour));
        const auto x = static_cast<std::int32_t>(std::lround(line.x0 * 20));
        const auto y = static_cast<std::int32_t>(std::lround(line.y0 * 20));
        Segments[SegmentCount] = {x, y, static_cast<std::int32_t>(std::lround(line.x1 * 20)) - x,
                                  static_cast<std::int32_t>(std::lround(line.y1 * 20)) - y,
                                  CurrentStyle};
        Erased[SegmentCount++] = erased;
    }
    BuildMovie();
    return Read(Bytes(MovieBuffer.begin(), MovieBuffer.begin() + MovieLength));
}

}  // namespace nubiro::testing
