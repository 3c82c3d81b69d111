#include "swf/movie_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/session.h"
#include "document/stroke.h"
#include "support/bytes.h"
#include "support/fresh_program.h"
#include "support/movie_samples.h"

namespace nubiro {
namespace {

using testing::BlankMovie;
using testing::Hex;
using testing::OneSegmentMovie;
using testing::ReadBytes;

class MovieWriterTest : public ::testing::Test {
  protected:
    void SetUp() override { testing::StartFreshProgram(); }

    std::vector<std::uint8_t> Build() {
        BuildMovie();
        return {MovieBuffer.begin(), MovieBuffer.begin() + MovieLength};
    }

    // SegmentCount is the next free slot and starts at 1, so the first segment added lands in
    // Segments[1] and a count of 1 means an empty drawing.
    void AddSegment(Segment segment) { Segments[SegmentCount++] = segment; }
};

TEST_F(MovieWriterTest, BlankDocumentGivesTheSixtyByteMovie) {
    EXPECT_EQ(Build(), Hex(BlankMovie));
}

// The records take 39 bits of style change, 29 of edge and 6 of end record. These 74 bits need 10
// bytes, and 49 before them and 9 after make 68.
TEST_F(MovieWriterTest, OneSegmentGivesTheSixtyEightByteMovie) {
    AddSegment({2000, 2000, 1000, -400, 1});
    EXPECT_EQ(Build(), Hex(OneSegmentMovie));
}

// The reader's fuzzer starts from the same two movies.
TEST(MovieSamples, TheFuzzCorpusHoldsThem) {
    const std::filesystem::path corpus =
        std::filesystem::path(NUBIRO_FUZZ_CORPUS) / "movie_reader_fuzz";
    // The comparison is byte for byte, so a changed sample needs its corpus file changed with it.
    EXPECT_EQ(ReadBytes(corpus / "blank.swf"), Hex(BlankMovie));
    EXPECT_EQ(ReadBytes(corpus / "one_segment.swf"), Hex(OneSegmentMovie));
}

struct FrameCase {
    std::int32_t width;
    std::int32_t height;
    const char* rect;
};

// A field is as wide as the largest twip value plus a sign bit. 400 pixels are 8000 twips, hence
// 14 bits, and 5 + 4 × 14 = 61 bits fill 8 bytes; 640 pixels need 15 bits and so 9 bytes.
TEST_F(MovieWriterTest, FrameRectangleFollowsTheCanvas) {
    const std::vector<FrameCase> cases = {
        {1, 1, "30 0A 00 A0"},
        {400, 300, "70 00 0F A0 00 00 BB 80"},
        {640, 480, "78 00 06 40 00 00 12 C0 00"},
        {1000, 1000, "80 00 02 71 00 00 02 71 00"},
    };
    for (const auto& c : cases) {
        CanvasWidth = c.width;
        CanvasHeight = c.height;
        const auto movie = Build();
        const auto rect = Hex(c.rect);
        // Fatal, since the iterator ranges below would otherwise run past a short movie.
        ASSERT_GT(movie.size(), 25 + 2 * rect.size());
        EXPECT_EQ(RectBytes, static_cast<std::int32_t>(rect.size()));
        // FrameSize at 8 and the same rectangle as the shape's bounds after the ShapeId.
        EXPECT_EQ(std::vector<std::uint8_t>(movie.begin() + 8, movie.begin() + 8 + rect.size()),
                  rect)
            << c.width << " x " << c.height;
        const auto bounds = movie.begin() + 25 + static_cast<std::ptrdiff_t>(rect.size());
        EXPECT_EQ(
            std::vector<std::uint8_t>(bounds, bounds + static_cast<std::ptrdiff_t>(rect.size())),
            rect);
        // 37 fixed bytes, two rectangles, 5 for the one line style and 2 for the empty record
        // area: 37 + 16 + 5 + 2 = 60 for 400 x 300.
        EXPECT_EQ(movie.size(), 37 + 2 * rect.size() + 5 + 2);
    }
}

TEST_F(MovieWriterTest, EveryLineStyleIsListedInOrder) {
    StyleTop = 1;
    // Width 3 becomes 60 twips (3C 00), and the low byte of the colour comes out first, as red.
    StyleWidth[1] = 3;
    StyleColor[1] = 255;
    const auto movie = Build();
    // LineStyleCount, two styles, then NumFillBits/NumLineBits.
    EXPECT_EQ(std::vector<std::uint8_t>(movie.begin() + 42, movie.begin() + 54),
              Hex("02 14 00 00 00 00 3C 00 FF 00 00 04"));
}

struct AreaCase {
    std::int32_t dx;
    std::int32_t dy;
    std::size_t area;
    const char* edgeBits;  // the straight edge record after the style change record
};

// Bits from byte offset `from` of the movie, as '0' and '1'.
std::string BitsOf(const std::vector<std::uint8_t>& movie, std::size_t from, std::size_t count) {
    std::string bits;
    for (std::size_t i = 0; i < count; ++i) {
        // Bits count from the high end of each byte: i = 10 reads byte from + 1, shifted right by
        // 5.
        bits += ((movie[from + i / 8] >> (7 - i % 8)) & 1) != 0 ? '1' : '0';
    }
    return bits;
}

// A delta of 16 takes 6 bits, stored as 6 − 2 = 4. Its 39 + 19 + 6 = 64 bits fill 8 bytes exactly,
// yet the area is 10; the 56 bits of a delta of 1 give 8.
TEST_F(MovieWriterTest, ShapeRecordAreaIsEvenAndHoldsTheEndRecord) {
    const std::vector<AreaCase> cases = {
        {1, 0, 8,
         "11"
         "0000"
         "1"
         "01"
         "00"},
        {16, 0, 10,
         "11"
         "0100"
         "1"
         "010000"
         "000000"},
        {-4, 0, 8,
         "11"
         "0010"
         "1"
         "1100"
         "0000"},
        {0, 0, 8,
         "11"
         "0000"
         "1"
         "00"
         "00"},
    };
    constexpr std::size_t AreaStart = 49;        // 28 + 2R + 5C for 400 x 300 and one style
    constexpr std::size_t StyleChangeBits = 39;  // 15 + 2M with M = 12
    for (const auto& c : cases) {
        // Starts each case from an empty drawing; otherwise the segments of earlier cases would
        // pile up in the movie.
        SetUp();
        AddSegment({2000, 2000, c.dx, c.dy, 1});
        const auto movie = Build();
        EXPECT_EQ(movie.size(), AreaStart + c.area + 9) << c.dx;
        const std::string edge = c.edgeBits;
        EXPECT_EQ(BitsOf(movie, AreaStart, StyleChangeBits + edge.size() + 6),
                  "001001"
                  "01100"
                  "011111010000"
                  "011111010000"
                  "0001" +
                      edge + "000000")
            << c.dx;
        // Starts at the first byte holding no record bits: byte 7 after 56 bits, byte 8 after 64.
        for (std::size_t i = (StyleChangeBits + edge.size() + 6 + 7) / 8; i < c.area; ++i) {
            EXPECT_EQ(movie[AreaStart + i], 0) << c.dx << " byte " << i;
        }
    }
}

TEST_F(MovieWriterTest, ErasedSegmentsGiveNoRecords) {
    AddSegment({2000, 2000, 1000, -400, 1});
    AddSegment({0, 0, 20, 20, 1});
    Erased[1] = true;
    Erased[2] = true;
    EXPECT_EQ(Build(), Hex(BlankMovie));
}

TEST_F(MovieWriterTest, BuildingTwiceGivesTheSameFile) {
    AddSegment({2000, 2000, 1000, -400, 1});
    const auto first = Build();
    EXPECT_EQ(Build(), first);
    EXPECT_EQ(first, Hex(OneSegmentMovie));
}

TEST_F(MovieWriterTest, AShorterMovieLeavesNoOldBytes) {
    for (int i = 0; i < 500; ++i) AddSegment({20 * i, 20 * i, 400, 400, 1});
    EXPECT_GT(Build().size(), 1000u);
    // Empties the drawing by its count alone; the 500 old entries stay in the table and must not
    // show up.
    SegmentCount = 1;
    EXPECT_EQ(Build(), Hex(BlankMovie));
}

TEST(ComputeScaleTest, TwipsPerPixelOfTheOverlay) {
    CanvasWidth = 400;
    CanvasHeight = 300;
    ComputeScale(400, 300);
    EXPECT_EQ(ScaleX, 20.0);
    EXPECT_EQ(ScaleY, 20.0);
    ComputeScale(200.5, 299.5);  // 200 and 300 after rounding halves to even
    // 400 × 20 twips over 200 pixels give 40, and 300 × 20 over 300 give 20.
    EXPECT_EQ(ScaleX, 40.0);
    EXPECT_EQ(ScaleY, 20.0);
    ComputeScale(0, 0.4);  // a zero-size overlay keeps the canvas factor
    EXPECT_EQ(ScaleX, 20.0);
    EXPECT_EQ(ScaleY, 20.0);
}

}  // namespace
}  // namespace nubiro
