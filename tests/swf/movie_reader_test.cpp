/*
 * Feeds byte sequences to ReadMovie and checks the movie or the error that comes back. Some inputs
 * are the two sample movies, whole, cut short, compressed or with bytes overwritten at fixed
 * offsets; others are built tag by tag, so that each field's value is known. Refused input must
 * give a false ok, mostly with a reason in error, while damaged input that is still accepted must
 * pass MovieIsConsistent. The offsets used here depend on the exact layout of OneSegmentMovie, so
 * a change to that sample means working them out again.
 */
#include "swf/movie_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/fresh_program.h"
#include "support/movie_consistency.h"
#include "support/movie_samples.h"

namespace nubiro {
namespace {

using testing::BlankMovie;
using testing::Bytes;
using testing::Hex;
using testing::OneSegmentMovie;
using testing::SwfBytes;
using testing::Tag;

// Reads without naming a frame; the tests of later frames call ReadMovie with a number.
MovieReadResult Read(const Bytes& bytes) { return ReadMovie(bytes); }

// Makes a CWS file from an FWS one of at least 8 bytes. The signature, version and stated length
// stay uncompressed, and that length remains the size of the uncompressed movie.
Bytes Compressed(const Bytes& plain) {
    uLongf size = compressBound(plain.size() - 8);
    Bytes out(8 + size);
    std::copy_n(plain.begin(), 8, out.begin());
    out[0] = 'C';
    // size goes in as the room available and comes out as the bytes used, so the buffer is cut to
    // it afterwards.
    EXPECT_EQ(compress(out.data() + 8, &size, plain.data() + 8, plain.size() - 8), Z_OK);
    out.resize(8 + size);
    return out;
}

// Checks what the two sample movies have in common, so it says nothing about edges. It returns
// void because the ASSERT macros can only be used in such a function.
void ExpectBlankStage(const Movie& movie) {
    EXPECT_EQ(movie.Version, 5);
    EXPECT_EQ(movie.Stage.XMin, 0);
    EXPECT_EQ(movie.Stage.XMax, 8000);
    EXPECT_EQ(movie.Stage.YMin, 0);
    EXPECT_EQ(movie.Stage.YMax, 6000);
    EXPECT_EQ(movie.FrameRate, 10.0);
    EXPECT_EQ(movie.FrameCount, 1);
    EXPECT_EQ(movie.Background.R, 255);
    EXPECT_EQ(movie.Background.G, 255);
    EXPECT_EQ(movie.Background.B, 255);
    ASSERT_EQ(movie.Shapes.size(), 1u);
    const MovieShape& shape = movie.Shapes[0];
    EXPECT_EQ(shape.Id, 1);
    ASSERT_EQ(shape.Groups.size(), 1u);
    EXPECT_TRUE(shape.Groups[0].Fills.empty());
    ASSERT_EQ(shape.Groups[0].Lines.size(), 1u);
    EXPECT_EQ(shape.Groups[0].Lines[0].Width, 20);
    // Channels cannot be negative, so a sum of zero means that each is zero and the line is black.
    EXPECT_EQ(shape.Groups[0].Lines[0].Color.R + shape.Groups[0].Lines[0].Color.G +
                  shape.Groups[0].Lines[0].Color.B,
              0);
    ASSERT_EQ(movie.DisplayList.size(), 1u);
    EXPECT_EQ(movie.DisplayList[0].Depth, 1);
    EXPECT_EQ(movie.DisplayList[0].Shape, 0u);
    EXPECT_EQ(movie.DisplayList[0].Matrix.ScaleX, 1.0);
    EXPECT_EQ(movie.DisplayList[0].Matrix.TranslateX, 0);
}

// The sample places its shape and then goes straight to the End tag, so End has to complete the
// frame.
TEST(MovieReaderTest, BlankMovieWithoutShowFrameShowsItsFrame) {
    const MovieReadResult result = Read(Hex(BlankMovie));
    ASSERT_TRUE(result.ok) << result.error;
    ExpectBlankStage(result.movie);
    EXPECT_FALSE(result.movie.Compressed);
    EXPECT_TRUE(result.movie.Shapes[0].Edges.empty());
}

// The plain and the compressed file must read alike except for the Compressed flag.
TEST(MovieReaderTest, OneSegmentMovieGivesOneEdge) {
    for (const Bytes& file : {Hex(OneSegmentMovie), Compressed(Hex(OneSegmentMovie))}) {
        const MovieReadResult result = Read(file);
        ASSERT_TRUE(result.ok) << result.error;
        ExpectBlankStage(result.movie);
        EXPECT_EQ(result.movie.Compressed, file[0] == 'C');
        ASSERT_EQ(result.movie.Shapes[0].Edges.size(), 1u);
        const ShapeEdge& edge = result.movie.Shapes[0].Edges[0];
        // Coordinates are absolute and in twips: pixel (100, 100) is 2000, 2000, and (150, 80) is
        // 3000, 1600.
        EXPECT_EQ(edge.FromX, 2000);
        EXPECT_EQ(edge.FromY, 2000);
        EXPECT_EQ(edge.ToX, 3000);
        EXPECT_EQ(edge.ToY, 1600);
        EXPECT_EQ(edge.LineStyle, 1);
        EXPECT_EQ(edge.FillStyle0 + edge.FillStyle1, 0);
        EXPECT_FALSE(edge.Curved);
        EXPECT_TRUE(edge.NewPath);
    }
}

TEST(MovieReaderTest, EveryTruncationIsAnError) {
    const Bytes whole = Hex(OneSegmentMovie);
    // Runs from an empty file to one that lacks just its last byte, so a cut inside the End tag is
    // refused too.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const MovieReadResult result = Read(Bytes(whole.begin(), whole.begin() + length));
        EXPECT_FALSE(result.ok) << "cut at " << length;
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(MovieReaderTest, TruncatedCompressedDataIsAnError) {
    // The last bytes of a zlib stream are its checksum and the closing codes; cut before them.
    const Bytes whole = Compressed(Hex(OneSegmentMovie));
    // The longest piece tried lacks nine bytes, so some of the compressed data itself is gone in
    // each case.
    for (std::size_t length = 0; length + 8 < whole.size(); ++length) {
        EXPECT_FALSE(Read(Bytes(whole.begin(), whole.begin() + length)).ok) << "cut at " << length;
    }
    Bytes damaged = whole;
    // The first byte after the 8-byte header begins the zlib stream. Its low four bits name the
    // method, 8 for deflate, and flipping them gives 7, which zlib refuses.
    damaged[8] ^= 0xFF;  // the zlib header
    EXPECT_FALSE(Read(damaged).ok);
}

TEST(MovieReaderTest, TagLengthBeyondTheFileIsAnError) {
    struct Case {
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    // The first case claims 65,535 bytes in a file of 68. The second claims 4,294,967,295, where
    // adding the length to a position in 32 bits would wrap round to a small number and seem to
    // fit.
    const std::vector<Case> cases = {
        {27, {0xFF, 0xFF, 0x00, 0x00}},  // DefineShape length
        {27, {0xFF, 0xFF, 0xFF, 0xFF}},
        {59, {0xBF, 0x06}},  // PlaceObject2 as a long tag whose length is cut off
        {20, {0x7F, 0x02}},  // SetBackgroundColor, long form, length from the following bytes
    };
    for (const Case& c : cases) {
        // Each case starts from an undamaged copy, so only its own bytes can cause the error.
        Bytes file = Hex(OneSegmentMovie);
        std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + c.offset);
        const MovieReadResult result = Read(file);
        EXPECT_FALSE(result.ok) << "offset " << c.offset;
    }
}

TEST(MovieReaderTest, ShapeRecordsPastTheirTagAreAnError) {
    Bytes file = Hex(OneSegmentMovie);
    // The length drops from 28 to 20 and cuts off the last eight bytes of the records. Those bytes
    // are still in the file, so the limit that must hold is the end of the tag, not the end of the
    // file.
    file[27] = 0x14;  // the DefineShape body now ends before its records
    EXPECT_FALSE(Read(file).ok);
}

TEST(MovieReaderTest, WhatIsNotAMovieIsNamed) {
    struct Case {
        Bytes file;
        std::string error;
    };
    // Texts are compared exactly. The stage case has a rectangle with zero bits per field, so all
    // its sides are 0. In the last case the stated length is 4, less than the 8-byte header, and
    // what follows is no zlib stream either; the length is what must be reported.
    const std::vector<Case> cases = {
        {{}, "The file is too short to be a SWF movie."},
        {Hex("89 50 4E 47 0D 0A 1A 0A 00"), "The file is not a SWF movie."},
        {Hex("5A 57 53 0D 00 00 00 00 00 00"), "LZMA-compressed SWF movies cannot be shown."},
        {Hex("46 57 53 05 10 00 00 00 00 00 0A 01 00"), "The movie's stage is empty."},
        {Hex("43 57 53 05 04 00 00 00 00"),
         "The movie's stated length is shorter than its header."},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.file).error, c.error);
}

// Everything the reader took from a movie, as text to compare whole.
std::string Described(const Movie& movie) {
    std::ostringstream out;
    const auto rect = [&](const MovieRect& r) {
        out << r.XMin << ' ' << r.XMax << ' ' << r.YMin << ' ' << r.YMax << ' ';
    };
    const auto colour = [&](const MovieColor& c) {
        // The unary plus turns a byte into an int; without it the stream would write a character
        // instead of a number.
        out << +c.R << ' ' << +c.G << ' ' << +c.B << ' ' << +c.A << ' ';
    };
    out << +movie.Version << ' ' << movie.Compressed << ' ';
    rect(movie.Stage);
    out << movie.FrameRate << ' ' << movie.FrameCount << ' ';
    colour(movie.Background);
    for (const MovieShape& shape : movie.Shapes) {
        out << "\nshape " << shape.Id << ' ';
        rect(shape.Bounds);
        for (const StyleGroup& group : shape.Groups) {
            out << "\ngroup " << group.FirstEdge << ' ' << group.EndEdge << " fills ";
            for (const FillStyle& fill : group.Fills) {
                out << fill.Solid << ' ';
                colour(fill.Color);
            }
            out << "lines ";
            for (const LineStyle& line : group.Lines) {
                out << line.Width << ' ';
                colour(line.Color);
            }
        }
        for (const ShapeEdge& e : shape.Edges) {
            out << "\nedge " << e.FromX << ' ' << e.FromY << ' ' << e.ControlX << ' ' << e.ControlY
                << ' ' << e.ToX << ' ' << e.ToY << ' ' << e.LineStyle << ' ' << e.FillStyle0 << ' '
                << e.FillStyle1 << ' ' << e.Curved << ' ' << e.NewPath;
        }
    }
    for (const PlacedShape& placed : movie.DisplayList) {
        const MovieMatrix& m = placed.Matrix;
        out << "\nplaced " << placed.Depth << ' ' << placed.Shape << ' ' << m.ScaleX << ' '
            << m.RotateSkew0 << ' ' << m.RotateSkew1 << ' ' << m.ScaleY << ' ' << m.TranslateX
            << ' ' << m.TranslateY;
    }
    return out.str();
}

// Junk is no movie unless it starts as one; what it starts as decides the message.
TEST(MovieReaderTest, JunkIsRefusedByItsSignature) {
    std::mt19937 random(4);
    std::uniform_int_distribution<int> byte(0, 255);
    int movies = 0;
    for (int round = 0; round < 2000; ++round) {
        Bytes file(static_cast<std::size_t>(round % 200));
        for (auto& b : file) b = static_cast<std::uint8_t>(byte(random));
        // Every second file of four bytes or more gets a real signature, FWS and CWS in turn, so
        // that junk also reaches the code behind the signature check. The other files stay wholly
        // random.
        if (round % 2 == 0 && file.size() >= 4) {
            const Bytes signature = Hex(round % 4 == 0 ? "46 57 53 05" : "43 57 53 05");
            std::copy(signature.begin(), signature.end(), file.begin());
        }
        const MovieReadResult result = Read(file);
        const bool swf = file.size() >= 8 && (file[0] == 'F' || file[0] == 'C') && file[1] == 'W' &&
                         file[2] == 'S';
        // Length is judged before the signature, so even a file that starts with FWS is called too
        // short when it has fewer than 8 bytes.
        if (file.size() < 8) {
            EXPECT_EQ(result.error, "The file is too short to be a SWF movie.") << round;
        } else if (!swf) {
            EXPECT_EQ(result.error, "The file is not a SWF movie.") << round;
        }
        if (result.ok) {
            ++movies;
            EXPECT_TRUE(result.error.empty()) << round;
            // Junk may happen to read as a movie. That is allowed, provided its indices and edge
            // ranges hold together and its version and compression match the bytes it came from.
            EXPECT_TRUE(testing::MovieIsConsistent(result.movie)) << round;
            EXPECT_EQ(result.movie.Version, file[3]) << round;
            EXPECT_EQ(result.movie.Compressed, file[0] == 'C') << round;
        } else {
            EXPECT_FALSE(result.error.empty()) << round;
        }
    }
    EXPECT_LT(movies, 2000);
}

// A damaged byte in a field the reader takes as it is reads as that value and changes nothing
// else; a damaged byte anywhere else gives a movie that holds together, or a reason.
TEST(MovieReaderTest, EveryDamagedByteIsReadAsWhatItSays) {
    const Bytes whole = Hex(OneSegmentMovie);
    const Movie original = Read(whole).movie;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        // Includes all bits clear and all bits set. None of the four values is a letter of a known
        // signature, so damage to any of the first three bytes must always be refused.
        for (const int value : {0x00, 0x3F, 0x7F, 0xFF}) {
            Bytes file = whole;
            file[at] = static_cast<std::uint8_t>(value);
            const MovieReadResult result = Read(file);
            // Each branch changes just the field that the damaged byte belongs to; the comparison
            // at the end then shows that nothing else moved.
            Movie expected = original;
            if (at < 3) {  // the signature
                EXPECT_EQ(result.error, "The file is not a SWF movie.") << at;
                continue;
            }
            if (at == 3) {
                expected.Version = file[3];
            } else if (at < 8) {
                // The stated length of an uncompressed movie is not needed to read it.
            } else if (at == 16 || at == 17) {
                // The rate is little-endian with 8 bits of fraction: 00 0A is 2560, and 2560 / 256
                // = 10. With 3F in the low byte it is 2623 / 256, about 10.25.
                expected.FrameRate = (file[16] | file[17] << 8) / 256.0;
            } else if (at == 18 || at == 19) {
                expected.FrameCount = static_cast<std::uint16_t>(file[18] | file[19] << 8);
            } else if (at >= 22 && at <= 24) {
                // The tag stores no alpha, so the colour is expected to be opaque.
                expected.Background = {file[22], file[23], file[24], 255};
            } else if (at == 43 || at == 44) {
                expected.Shapes[0].Groups[0].Lines[0].Width =
                    static_cast<std::uint16_t>(file[43] | file[44] << 8);
            } else if (at >= 45 && at <= 47) {
                MovieColor& colour = expected.Shapes[0].Groups[0].Lines[0].Color;
                colour = {file[45], file[46], file[47], 255};
            } else {
                // Here the byte lies in a tag header, a rectangle, a count or packed bits, where
                // one change can shift the meaning of all that follows. No exact result is
                // predicted, only a consistent movie or an error text.
                if (result.ok) {
                    EXPECT_TRUE(testing::MovieIsConsistent(result.movie)) << at;
                } else {
                    EXPECT_FALSE(result.error.empty()) << at;
                }
                continue;
            }
            ASSERT_TRUE(result.ok) << at << ": " << result.error;
            EXPECT_EQ(Described(result.movie), Described(expected)) << at << " = " << value;
        }
    }
}

// Builds a DefineShape3 body for shape 7 with both kinds of fill, all three forms of straight
// edge, a curve, and a second set of styles halfway. The pen goes from (100, -200) to (400, -200),
// (400, 200), (100, 200), (0, -200) and last (-5, -193).
Bytes ShapeWithEveryKindOfRecord() {
    SwfBytes shape;
    shape.U16(7).Rect(0, 4000, 0, 4000);
    shape.U8(2).U8(0x00).U8(10).U8(20).U8(30).U8(40);                      // solid fill with alpha
    // The appended zero byte is the gradient's matrix: no scale, no rotation and a translation of
    // zero bits. One stop follows, a ratio and four colour bytes.
    shape.U8(0x10).Append(Hex("00")).U8(1).U8(0).U8(1).U8(2).U8(3).U8(4);  // linear gradient
    shape.U8(1).U16(60).U8(200).U8(100).U8(50).U8(128);
    shape.U8(0x22);  // two fill bits, two line bits
    shape.Change({.move = true, .x = 100, .y = -200, .fill1 = 1, .line = 1}, 2, 2);
    shape.Line(300, 0);
    // Straight edges along one axis carry a single delta. The 14 stands for a width of 16 bits, as
    // the field stores two less than the width.
    shape.Bits(0b11, 2).Bits(14, 4).Bits(0, 1).Bits(1, 1).Bits(400, 16);   // vertical
    shape.Bits(0b11, 2).Bits(14, 4).Bits(0, 1).Bits(0, 1).Bits(-300, 16);  // horizontal
    shape.Curve(0, -200, -100, -200);
    // New style tables; the same record's line choice refers to them.
    shape.Bits(0, 1).Bits(1, 1).Bits(1, 1).Bits(0, 2).Bits(0, 1).Bits(1, 2);
    // The new tables are byte-aligned and end with new index widths, no fill bits and one line
    // bit. The line choice before them was still written in the old two bits.
    shape.Align().U8(0).U8(1).U16(20).U8(1).U8(2).U8(3).U8(255).U8(0x01);
    // No move came with the new styles, so this edge starts where the curve ended, at (0, -200).
    shape.Line(-5, 7);
    shape.EndShape();
    return shape.bytes();
}

TEST(MovieReaderTest, ShapeRecordsOfEveryKind) {
    const Bytes file = testing::HandMadeMovie(
        4000, 4000,
        {Tag(DefineShape3Code, ShapeWithEveryKindOfRecord()), testing::PlaceObject2(1, 7)});
    const MovieReadResult result = Read(file);
    ASSERT_TRUE(result.ok) << result.error;
    const MovieShape& shape = result.movie.Shapes.at(0);
    EXPECT_EQ(shape.Id, 7);
    ASSERT_EQ(shape.Groups.size(), 2u);
    const StyleGroup& first = shape.Groups[0];
    ASSERT_EQ(first.Fills.size(), 2u);
    EXPECT_TRUE(first.Fills[0].Solid);
    EXPECT_EQ(first.Fills[0].Color.A, 40);
    EXPECT_FALSE(first.Fills[1].Solid);
    ASSERT_EQ(first.Lines.size(), 1u);
    EXPECT_EQ(first.Lines[0].Width, 60);
    EXPECT_EQ(first.Lines[0].Color.A, 128);
    // Edge ranges are half open: the first group owns edges 0 to 3 and the second owns edge 4
    // alone.
    EXPECT_EQ(first.FirstEdge, 0u);
    EXPECT_EQ(first.EndEdge, 4u);
    EXPECT_EQ(shape.Groups[1].FirstEdge, 4u);
    EXPECT_EQ(shape.Groups[1].EndEdge, 5u);
    ASSERT_EQ(shape.Groups[1].Lines.size(), 1u);
    EXPECT_EQ(shape.Groups[1].Lines[0].Color.B, 3);

    struct Expected {
        std::int32_t fromX, fromY, toX, toY;
        bool curved, newPath;
        int fill1, line;
    };
    // The last edge starts a new path though the pen never moved, because its styles changed. Its
    // fill is 0, as the new tables hold no fills and the old choice must not carry over.
    const std::vector<Expected> expected = {
        {100, -200, 400, -200, false, true, 1, 1}, {400, -200, 400, 200, false, false, 1, 1},
        {400, 200, 100, 200, false, false, 1, 1},  {100, 200, 0, -200, true, false, 1, 1},
        {0, -200, -5, -193, false, true, 0, 1},
    };
    ASSERT_EQ(shape.Edges.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ShapeEdge& edge = shape.Edges[i];
        const Expected& e = expected[i];
        EXPECT_EQ(edge.FromX, e.fromX) << i;
        EXPECT_EQ(edge.FromY, e.fromY) << i;
        EXPECT_EQ(edge.ToX, e.toX) << i;
        EXPECT_EQ(edge.ToY, e.toY) << i;
        EXPECT_EQ(edge.Curved, e.curved) << i;
        EXPECT_EQ(edge.NewPath, e.newPath) << i;
        EXPECT_EQ(edge.FillStyle1, e.fill1) << i;
        EXPECT_EQ(edge.LineStyle, e.line) << i;
    }
    // The control point is absolute: the curve starts at (100, 200) and its control delta is (0,
    // -200).
    EXPECT_EQ(shape.Edges[3].ControlX, 100);
    EXPECT_EQ(shape.Edges[3].ControlY, 0);
}

// A body that suits DefineShape and DefineShape2, whose line colours have three bytes and no
// alpha. It holds one black line a pixel wide from the origin to (100, 100).
Bytes LineShape(int id) {
    SwfBytes shape;
    shape.U16(id).Rect(0, 2000, 0, 2000).U8(0).U8(1).U16(20).U8(0).U8(0).U8(0).U8(0x01);
    shape.Change({.move = true, .x = 0, .y = 0, .line = 1}, 0, 1).Line(100, 100).EndShape();
    return shape.bytes();
}

TEST(MovieReaderTest, DisplayListFollowsThePlaceTagsOfTheFirstFrame) {
    // PlaceObject with scale, rotation and translation.
    SwfBytes place;
    // This older tag gives the character first and the depth second: shape 2 at depth 5. Scales
    // are 16.16 fixed point, so 2 << 16 is 2.0 and 1 << 15 is 0.5; 2 << 16 needs 18 bits and a
    // sign, hence 19.
    place.U16(2).U16(5).Bits(1, 1).Bits(19, 5).Bits(2 << 16, 19).Bits(1 << 15, 19);
    place.Bits(1, 1).Bits(18, 5).Bits(1 << 16, 18).Bits(-(1 << 16), 18);
    place.Bits(12, 5).Bits(-40, 12).Bits(60, 12);
    SwfBytes move;  // moves depth 3 by a new matrix
    // The flags say move and matrix but no character, so depth 3 must keep shape 1 and take only
    // the new translation.
    move.U8(0x05).U16(3).Bits(0, 1).Bits(0, 1).Bits(10, 5).Bits(200, 10).Bits(-100, 10);
    SwfBytes mask;
    // The flags add a clip depth to the character, which makes this placement at depth 9 a mask
    // for the depths up to 10.
    mask.U8(0x42).U16(9).U16(1).U16(10);
    // Among the valid tags are a repeated shape id, an unknown tag 700, a placement of undefined
    // character 99 and a placement after ShowFrame. The reader must pass over each of them without
    // failing.
    const Bytes file = testing::HandMadeMovie(
        2000, 2000,
        {Tag(DefineShapeCode, LineShape(1)), Tag(DefineShape2Code, LineShape(2)),
         Tag(DefineShapeCode, LineShape(1)), Tag(700, Hex("01 02")), testing::PlaceObject2(3, 1),
         Tag(PlaceObjectCode, place.bytes()), testing::PlaceObject2(4, 99),
         Tag(PlaceObject2Code, move.bytes()), Tag(PlaceObject2Code, mask.bytes()),
         Tag(ShowFrameCode, {}), testing::PlaceObject2(8, 1)});
    const MovieReadResult result = Read(file);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.movie.Shapes.size(), 2u);  // the second shape 1 does not replace the first
    const auto& list = result.movie.DisplayList;
    ASSERT_EQ(list.size(), 2u);  // no undefined character, no mask, nothing after ShowFrame
    EXPECT_EQ(list[0].Depth, 3);
    // Shape is an index into Shapes, not an id: shape id 1 is at index 0 and id 2 at index 1.
    EXPECT_EQ(list[0].Shape, 0u);
    EXPECT_EQ(list[0].Matrix.TranslateX, 200);
    EXPECT_EQ(list[0].Matrix.TranslateY, -100);
    EXPECT_EQ(list[1].Depth, 5);
    EXPECT_EQ(list[1].Shape, 1u);
    const MovieMatrix& m = list[1].Matrix;
    EXPECT_EQ(m.ScaleX, 2.0);
    EXPECT_EQ(m.ScaleY, 0.5);
    EXPECT_EQ(m.RotateSkew0, 1.0);
    EXPECT_EQ(m.RotateSkew1, -1.0);
    EXPECT_EQ(m.TranslateX, -40);
    EXPECT_EQ(m.TranslateY, 60);
}

// Frames end at ShowFrame, and at End when tags came after the last one; removals take a
// depth off the list for the frames after them.
TEST(MovieReaderTest, FramesFollowThePlaceAndRemoveTags) {
    const Bytes show = Tag(ShowFrameCode, {});
    // Frame 2 adds depth 2 and keeps depth 1, frame 3 removes depth 1, and the fourth adds depth 4
    // and removes depth 2 before End closes it. RemoveObject2 names only a depth, while
    // RemoveObject names the character before the depth.
    const Bytes file = testing::HandMadeMovie(
        2000, 2000,
        {Tag(DefineShapeCode, LineShape(1)), Tag(DefineShapeCode, LineShape(2)),
         testing::PlaceObject2(1, 1), show, testing::PlaceObject2(2, 2), show,
         Tag(RemoveObject2Code, Hex("01 00")), show, testing::PlaceObject2(4, 1),
         Tag(RemoveObjectCode, Hex("02 00 02 00"))});
    const std::vector<std::vector<std::uint16_t>> depths = {{1}, {1, 2}, {2}, {4}};
    for (std::uint32_t frame = 1; frame <= depths.size(); ++frame) {
        // Each frame is read from the start of the file, so its list must hold what all earlier
        // tags left in place.
        const MovieReadResult result = ReadMovie(file, frame);
        ASSERT_TRUE(result.ok) << frame << ": " << result.error;
        std::vector<std::uint16_t> listed;
        for (const PlacedShape& placed : result.movie.DisplayList) listed.push_back(placed.Depth);
        EXPECT_EQ(listed, depths[frame - 1]) << "frame " << frame;
    }
    const MovieReadResult past = ReadMovie(file, 5);
    EXPECT_FALSE(past.ok);
    EXPECT_EQ(past.error, "The movie has no frame 5; it has 4.");
    // Frames count from 1, so 0 is refused like a number past the end.
    EXPECT_FALSE(ReadMovie(file, 0).ok);
    // An End right after the last ShowFrame adds no frame.
    const Bytes shown = testing::HandMadeMovie(2000, 2000, {testing::PlaceObject2(1, 1), show});
    EXPECT_TRUE(ReadMovie(shown, 1).ok);
    EXPECT_FALSE(ReadMovie(shown, 2).ok);
    EXPECT_TRUE(ReadMovie(Hex(BlankMovie), 1).ok);
    EXPECT_FALSE(ReadMovie(Hex(BlankMovie), 2).ok);
}

TEST(MovieReaderTest, BackgroundColourIsRead) {
    const Bytes file =
        testing::HandMadeMovie(200, 200, {Tag(SetBackgroundColorCode, Hex("12 34 56"))});
    const MovieReadResult result = Read(file);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.movie.Background.R, 0x12);
    EXPECT_EQ(result.movie.Background.G, 0x34);
    EXPECT_EQ(result.movie.Background.B, 0x56);
    // Two bytes are too few for a colour. The third must not be taken from the tag that follows.
    EXPECT_FALSE(
        Read(testing::HandMadeMovie(200, 200, {Tag(SetBackgroundColorCode, Hex("12 34"))})).ok);
}

// One small shape placed at every depth would make drawing cost far more than reading.
TEST(MovieReaderTest, PlacementsThatMultiplyTheWorkAreRefused) {
    // One shape of 1,000 short edges placed 10,000 times asks for ten million edges to be drawn,
    // from a file of only about 75,000 bytes. A limit on file size or on the edges read would not
    // notice, so placements have to count too.
    SwfBytes shape;
    shape.U16(1).Rect(0, 2000, 0, 2000).U8(0).U8(1).U16(20).U8(0).U8(0).U8(0).U8(0x01);
    shape.Change({.move = true, .line = 1}, 0, 1);
    for (int i = 0; i < 1000; ++i) shape.Line(1, 1);
    shape.EndShape();
    std::vector<Bytes> tags = {Tag(DefineShapeCode, shape.bytes())};
    for (int depth = 1; depth <= 10000; ++depth) tags.push_back(testing::PlaceObject2(depth, 1));
    const MovieReadResult result = Read(testing::HandMadeMovie(2000, 2000, tags));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "The movie has too many edges to show.");
}

}  // namespace
}  // namespace nubiro
