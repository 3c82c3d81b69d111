// Random documents through our own writer and back through the reader: every segment that is not
// erased comes back with its start, delta and style, and every line style with its width and
// colour.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "document/document.h"
#include "support/fresh_program.h"
#include "swf/movie_capacity.h"
#include "swf/movie_reader.h"
#include "swf/movie_writer.h"

namespace nubiro {
namespace {

bool SameSegment(const Segment& a, const Segment& b) {
    return a.X == b.X && a.Y == b.Y && a.DX == b.DX && a.DY == b.DY && a.Style == b.Style;
}

// Each path that starts at a style change is one segment; the edges after it add up its delta.
std::vector<Segment> SegmentsOf(const MovieShape& shape) {
    std::vector<Segment> segments;
    for (const ShapeEdge& edge : shape.Edges) {
        EXPECT_FALSE(edge.Curved);
        // A path's first edge opens a segment with no delta, and the addition below then counts
        // that edge too, so a segment split over several edges sums to its whole length.
        if (edge.NewPath) {
            segments.push_back({edge.FromX, edge.FromY, 0, 0, edge.LineStyle});
        } else if (segments.empty() || edge.LineStyle != segments.back().Style) {
            ADD_FAILURE() << "an edge that starts no path has changed its style";
        }
        segments.back().DX += edge.ToX - edge.FromX;
        segments.back().DY += edge.ToY - edge.FromY;
    }
    return segments;
}

// Fills the global document tables from one seeded generator. Each Make carries the random
// sequence on, so the documents differ from one another while every run repeats the same ones.
class RandomDocument {
  public:
    explicit RandomDocument(unsigned seed) : random_(seed) {}

    void Make(std::int32_t styleCount, std::int32_t segmentCount) {
        testing::StartFreshProgram();
        CanvasWidth = Between(1, MaxCanvasSize);
        CanvasHeight = Between(1, MaxCanvasSize);
        StyleTop = styleCount - 1;
        for (std::int32_t i = 0; i < styleCount; ++i) {
            StyleWidth[i] = static_cast<std::uint8_t>(Between(1, 12));
            StyleColor[i] = Between(0, 0xFFFFFF);
        }
        // Segments start at index 1 and SegmentCount is one past the last, so a document with no
        // segments leaves it at 1.
        SegmentCount = 1;
        for (std::int32_t k = 0; k < segmentCount; ++k) {
            Segment& s = Segments[SegmentCount];
            const bool wild = Between(0, 9) == 0;  // off the canvas, or longer than one edge
            const std::int32_t reach = wild ? MaxMovieCoordinate : CanvasWidth * 20;
            s.X = Between(wild ? -reach : 0, reach);
            s.Y = Between(wild ? -reach : 0, reach);
            // An ordinary segment goes at most 400 twips, 20 pixels, along each axis; a wild one,
            // about one in ten, draws from the whole range of MaxMovieDelta.
            s.DX = Between(wild ? -MaxMovieDelta : -400, wild ? MaxMovieDelta : 400);
            s.DY = Between(wild ? -MaxMovieDelta : -400, wild ? MaxMovieDelta : 400);
            // Style numbers start at 1 while the style tables start at 0, so styleCount must be at
            // least 1.
            s.Style = Between(1, styleCount);
            // About one in five is erased. It keeps its slot and is still counted, so the writer
            // has to leave it out.
            Erased[SegmentCount] = Between(0, 4) == 0;
            ++SegmentCount;
        }
    }

    // Keeps the order of the table, because the test compares these with the movie's segments by
    // position.
    std::vector<Segment> Shown() const {
        std::vector<Segment> shown;
        for (std::int32_t k = 1; k < SegmentCount; ++k) {
            if (!Erased[k]) shown.push_back(Segments[k]);
        }
        return shown;
    }

  private:
    std::int32_t Between(std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random_);
    }

    std::mt19937 random_;
};

TEST(MovieRoundTripTest, EverySegmentAndStyleComesBack) {
    RandomDocument document(2024);
    // Style counts around the widths of the style field and the one-byte count.
    for (const std::int32_t styles : {1, 2, 15, 16, 254, 255, 256, MaxStyleIndex + 1}) {
        // A document with no segments must still give one shape, placed once, with all its line
        // styles.
        for (const std::int32_t segments : {0, 1, 7, 3000}) {
            document.Make(styles, segments);
            BuildMovie();
            // Only the first MovieLength bytes of the buffer belong to this movie.
            const MovieReadResult result =
                ReadMovie(std::span(MovieBuffer.data(), static_cast<std::size_t>(MovieLength)));
            ASSERT_TRUE(result.ok) << result.error;
            const Movie& movie = result.movie;
            EXPECT_EQ(movie.Stage.XMax, CanvasWidth * 20);
            EXPECT_EQ(movie.Stage.YMax, CanvasHeight * 20);
            ASSERT_EQ(movie.Shapes.size(), 1u);
            ASSERT_EQ(movie.DisplayList.size(), 1u);
            const StyleGroup& group = movie.Shapes[0].Groups.at(0);
            // Fatal on a mismatch, because the loop below indexes Lines by the document's own
            // style count.
            ASSERT_EQ(group.Lines.size(), static_cast<std::size_t>(styles));
            for (std::int32_t i = 0; i < styles; ++i) {
                const MovieColor c = group.Lines[i].Color;
                // Widths are kept in pixels and come back in twips, 20 to a pixel.
                EXPECT_EQ(group.Lines[i].Width, StyleWidth[i] * 20) << i;
                // Red is the low byte of a stored colour: R 1, G 2 and B 3 make 1 + 512 + 196608 =
                // 197121.
                EXPECT_EQ(c.R + 256 * c.G + 65536 * c.B, StyleColor[i]) << i;
            }
            const std::vector<Segment> expected = document.Shown();
            const std::vector<Segment> actual = SegmentsOf(movie.Shapes[0]);
            // An erased segment that was written, or a shown one that was lost, changes the count
            // and stops the test before segments are paired wrongly.
            ASSERT_EQ(actual.size(), expected.size()) << styles << " styles";
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_TRUE(SameSegment(actual[i], expected[i]))
                    << "segment " << i << " of " << segments << ", " << styles << " styles";
            }
        }
    }
}

}  // namespace
}  // namespace nubiro
