// A movie built off the window's thread, from a copy of the drawing in buffers of its own, is
// the movie the global build gives for the tables, byte for byte.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "document/document.h"
#include "support/fresh_program.h"
#include "swf/movie_writer.h"

namespace nubiro {
namespace {

std::vector<std::uint8_t> GlobalMovie() {
    BuildMovie();
    std::vector<std::uint8_t> movie(MovieBuffer.begin(), MovieBuffer.begin() + MovieLength);
    std::fill(MovieBuffer.begin(), MovieBuffer.end(), 0);
    return movie;
}

struct Drawing {
    const char* name;
    std::int32_t segments;
    std::int32_t styles;
    int erasedEvery;     // 0: none erased
    std::int32_t reach;  // coordinates and deltas up to this many twips either way
};

class MovieWorkspaceTest : public ::testing::TestWithParam<Drawing> {
  protected:
    void SetUp() override { testing::StartFreshProgram(); }
};

TEST_P(MovieWorkspaceTest, GivesTheBytesOfTheGlobalBuild) {
    const Drawing& d = GetParam();
    std::mt19937 random(11);
    auto within = [&](std::int32_t reach) {
        return std::uniform_int_distribution<std::int32_t>(-reach, reach)(random);
    };
    CanvasWidth = 1000;
    CanvasHeight = 7;
    for (std::int32_t i = 0; i < d.styles; ++i) {
        StyleWidth[i] = static_cast<std::uint8_t>(1 + i % 12);
        StyleColor[i] = i * 977;
    }
    StyleTop = d.styles - 1;
    for (std::int32_t k = 1; k <= d.segments; ++k) {
        Segments[k] = {within(d.reach), within(d.reach), within(2 * d.reach), within(2 * d.reach),
                       1 + k % d.styles};
        Erased[k] = d.erasedEvery > 0 && k % d.erasedEvery == 0;
    }
    SegmentCount = d.segments + 1;

    MovieWorkspace workspace;
    const std::vector<std::uint8_t> expected = GlobalMovie();
    EXPECT_EQ(workspace.Build(CopyMovieDrawing()), expected);
    // Again in the same buffers, after a larger drawing left them dirty.
    SegmentCount = d.segments / 2 + 1;
    const std::vector<std::uint8_t> half = GlobalMovie();
    EXPECT_EQ(workspace.Build(CopyMovieDrawing()), half);
}

INSTANTIATE_TEST_SUITE_P(Drawings, MovieWorkspaceTest,
                         ::testing::Values(Drawing{"empty", 0, 1, 0, 100},
                                           Drawing{"short", 500, 3, 0, 8000},
                                           Drawing{"erased", 500, 3, 3, 8000},
                                           Drawing{"styles255", 300, 255, 7, 8000},
                                           Drawing{"styles1001", 300, 1001, 0, 8000},
                                           Drawing{"long_edges", 200, 2, 5, 655340},
                                           // Hundreds of kilobytes of movie
                                           Drawing{"large", 60000, 3, 5, 8000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nubiro
