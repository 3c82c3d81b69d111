// The work text the writer produces, byte for byte, and what the reader makes of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/stroke.h"
#include "files/work_number.h"
#include "files/work_text.h"
#include "support/bytes.h"
#include "support/fresh_program.h"
#include "support/largest_document.h"
#include "work_samples.h"

namespace nubiro {
namespace {

using testing::BlankValues;
using testing::DrawOneSegmentExample;
using testing::HexText;
using testing::OneSegmentValues;
using testing::StartFreshProgram;
using testing::WorkTextNow;
using testing::WorkTextOf;

// The cases span the int32 range: zero and positives lead with a blank where negatives have their
// minus sign. The smallest value is spelt -2147483647 - 1 because 2147483648 does not fit an int,
// so its negation would have a wider type.
TEST(WorkNumber, WriterFormsOfTheExamples) {
    const struct {
        std::int32_t value;
        const char* hex;
    } cases[] = {
        {400, "20 34 30 30 20 0D 0A"},
        {0, "20 30 20 0D 0A"},
        {-1, "2D 31 20 0D 0A"},
        {2147483647, "20 32 31 34 37 34 38 33 36 34 37 20 0D 0A"},
        {-2147483647 - 1, "2D 32 31 34 37 34 38 33 36 34 38 20 0D 0A"},
    };
    for (const auto& c : cases) {
        char line[MaxWorkLineBytes];
        const char* end = PutWorkNumber(line, c.value);
        // PutWorkNumber returns the position just past the LF, so the text is taken between two
        // pointers and needs no terminating zero. The cast gives both ends the same pointer type,
        // which the string constructor requires.
        EXPECT_EQ(std::string(static_cast<const char*>(line), end), HexText(c.hex)) << c.value;
    }
}

// Blanks are spaces and tabs only, and a sign must stand directly before the digits. 2147483648
// comes back exact although it exceeds int32, while a number too long for int64 comes back as the
// ceiling with its sign, so a range check can still refuse either.
TEST(WorkNumber, LinesReadAsTheirNumbersWhateverTheBlanks) {
    const struct {
        const char* line;
        std::int64_t value;
    } accepted[] = {
        {" 7 ", 7},
        {"7", 7},
        {"     7", 7},
        {"7    ", 7},
        {"\t7\t", 7},
        {" -1 ", -1},
        {"-1", -1},
        {"+7", 7},
        {"007", 7},
        {" 0 ", 0},
        {"-0", 0},
        {"2147483648", 2147483648},
        {"-99999999999999999999999", -WorkNumberCeiling},
    };
    for (const auto& c : accepted) EXPECT_EQ(ParseWorkNumber(c.line), c.value) << c.line;

    // A CR or a vertical tab does not count as a blank here, so "\v7" is no number although 7
    // alone is.
    for (const char* line : {"", " ", "\t", "-", "+", "--1", "- 1", "1 2", "1.5", "1e3", "0x10",
                             "7x", "x7", "1,000", "\r", "\v7"}) {
        EXPECT_EQ(ParseWorkNumber(line), std::nullopt) << '"' << line << '"';
    }
}

// Lines of every form, walked with NextNumber and with Next and ParseWorkNumber, whole and in
// pieces cut anywhere: the same lines, numbers and counts.
TEST(WorkNumber, NextNumberReadsWhatNextAndParseWorkNumberRead) {
    const std::vector<std::string> texts = {
        " 400 \r\n 300 \r\n-12 \r\n 0 \r\n 1234567 \r\n-7654321 \r\n 12345678 \r\n-2147483648 \r\n"
        " 9 \r\n 16777215 \r\n 5\r\n  5 \r\n 5  \r\n 5 \n 5 \r\r\n+5 \r\n--5 \r\n- 5 \r\n 0 \r\n",
        "7\n-1\n+7\n007\n-0\n\t7\t\r\n     7\r\n",
        "1234567\r\n12345678\r\n123456789\r\n999999999999999\r\n1000000000000000\r\n",
        "99999999999999999999999\r\n-99999999999999999999999\r\n2147483648\r\n",
        " 5 \r \n5\r\r\n1 2\r\n1.5\r\n\r\n-\r\n+\r\n--1\r\n7x\r\n\v7\r\n",
        "12345678",  // the last line without its ending, shorter than eight bytes after it
        " 1234567 ",
        "42\r",
        "0x10\n 3 \n",
        "",
    };
    for (const std::string& text : texts) {
        // Small sizes make the cuts fall inside numbers, between sign and digit and between CR and
        // LF. Size 1 cuts at every byte.
        for (const std::size_t size :
             {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}}) {
            // size 0: the text held whole.
            auto lines = [&text, size]() {
                if (size == 0) return WorkLines(text);
                // The position is captured by value in a mutable lambda, so each call of lines()
                // gives a source that starts at the beginning of the text and moves on by itself.
                return WorkLines([&text, size, at = std::size_t{0}](std::string& held) mutable {
                    // This check must come before append, which throws when the start lies beyond
                    // the text's end. For "42\r" and size 2 the pieces are "42" and "\r"; then at
                    // is 4, past the length 3, and the source ends.
                    if (at >= text.size()) return TextPiece::End;
                    held.append(text, at, size);
                    at += size;
                    return TextPiece::More;
                });
            };
            WorkLines quick = lines();
            WorkLines plain = lines();
            for (;;) {
                std::string_view quickLine;
                std::string_view plainLine;
                // None of the lines reads as -5, so a NextNumber that reports Read without storing
                // its number is caught below.
                std::int64_t value = -5;
                const WorkLines::Number number = quick.NextNumber(quickLine, value);
                const bool more = plain.Next(plainLine);
                // ASSERT rather than EXPECT: once the two walks disagree on whether a line is
                // left, comparing later lines would mean nothing.
                ASSERT_EQ(number != WorkLines::Number::NoLine, more) << text << " / " << size;
                if (!more) break;
                const std::optional<std::int64_t> parsed = ParseWorkNumber(plainLine);
                EXPECT_EQ(quickLine, plainLine) << text << " / " << size;
                // A line that holds no number is still a line: NextNumber then gives neither Read
                // nor NoLine, and the walk goes on.
                EXPECT_EQ(number == WorkLines::Number::Read, parsed.has_value()) << plainLine;
                if (parsed) {
                    EXPECT_EQ(value, *parsed) << plainLine;
                }
                EXPECT_EQ(quick.Count(), plain.Count()) << plainLine;
            }
        }
    }
}

// The 70 lines are 4 for canvas, count and end mark, 63 for the palette and 3 for the single
// style.
TEST(WorkText, BlankDocumentIsTheSeventyLineText) {
    StartFreshProgram();
    const std::string text = WorkTextNow();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 70);
    EXPECT_EQ(text, WorkTextOf(BlankValues()));
}

// The 84 lines are 3 + 5 for the segment + 9 for three owner triples + 1 end mark + 63 + 3. The
// count line says 2 for one segment, as segments are numbered from 1.
TEST(WorkText, OneSegmentExampleIsTheEightyFourLineText) {
    DrawOneSegmentExample();
    const std::string text = WorkTextNow();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 84);
    EXPECT_EQ(text, WorkTextOf(OneSegmentValues()));
    EXPECT_EQ(text.substr(0, 7), HexText("20 34 30 30 20 0D 0A"));  // line 1: 400
    const std::size_t line18 = [&] {
        std::size_t at = 0;
        for (int i = 1; i < 18; ++i) at = text.find('\n', at) + 1;
        return at;
    }();
    EXPECT_EQ(text.substr(line18, 5), HexText("2D 31 20 0D 0A"));  // line 18: the end mark
}

// A document with crossing strokes, erased segments, several styles and an edited palette.
void DrawRichDocument() {
    StartFreshProgram();
    // AppendStroke is given only the end point, so the start point, scale and style have to be set
    // before it.
    const auto stroke = [](int x0, int y0, int x1, int y1, int width, std::int32_t colour) {
        StartStrokePoints(x0, y0);
        ComputeScale(CanvasWidth, CanvasHeight);
        FindOrAddStyle(width, colour);
        AppendStroke(x1, y1);
    };
    stroke(10, 20, 20, 20, 1, 0);          // segment 1, horizontal
    stroke(15, 15, 15, 25, 3, 0x0000FF);   // segment 2 crosses it at (15, 20)
    stroke(0, 0, 399, 299, 12, 0xFFFFFF);  // segment 3, the diagonal
    stroke(399, 0, 0, 299, 3, 0x0000FF);   // segment 4, style shared with segment 2
    EraseAt(100, 70);                      // hides segment 3 or 4 near the centre
    // Swatch 20 is the last one the text holds, so the edit shows whether the palette is written
    // to its end.
    Palette[20] = {1, 2, 3};
}

TEST(WorkText, CrossingPixelIsListedOnceWithTheLaterSegment) {
    DrawRichDocument();
    const std::string text = WorkTextNow();
    EXPECT_NE(text.find(WorkTextOf({15, 20, 2})), std::string::npos);
    EXPECT_EQ(text.find(WorkTextOf({15, 20, 1})), std::string::npos);
}

TEST(WorkText, ReadThenWriteGivesTheSameBytes) {
    // The unary plus turns the lambda and the functions into plain function pointers, giving the
    // list one element type.
    for (const auto draw :
         {+[] { StartFreshProgram(); }, +DrawOneSegmentExample, +DrawRichDocument}) {
        draw();
        const std::string written = WorkTextNow();
        // Without a fresh start, the drawing still in the tables could hide something the reader
        // failed to restore.
        StartFreshProgram();
        ASSERT_TRUE(ReadWorkText(written).ok);
        EXPECT_EQ(WorkTextNow(), written);
    }
}

TEST(WorkText, ErasedSegmentsAreLeftOutUnlessAllAreAskedFor) {
    DrawRichDocument();
    // Slot 0 holds no segment, and the last one is at SegmentCount − 1.
    const auto erased = std::count(Erased.begin() + 1, Erased.begin() + SegmentCount, true);
    // With nothing erased both texts would be the same and the test would prove nothing.
    ASSERT_GT(erased, 0);
    std::string all;
    WriteWorkText(all, SavedSegments::All);
    // Four strokes make SegmentCount 5. With one erased, the default text reads back as 4 and the
    // full text as 5.
    for (const auto& [text, count] : {std::pair{WorkTextNow(), 5 - erased}, std::pair{all, 5L}}) {
        StartFreshProgram();
        ASSERT_TRUE(ReadWorkText(text).ok);
        EXPECT_EQ(SegmentCount, count);
        // The text carries no erased flags, so even a segment that was hidden when written comes
        // back visible.
        EXPECT_TRUE(std::none_of(Erased.begin(), Erased.end(), [](bool e) { return e; }));
    }
}

TEST(WorkText, ExtraBlanksAndBareLineFeedsReadAsTheWriterForm) {
    DrawOneSegmentExample();
    const std::string written = WorkTextNow();
    std::string loose;  // every number with other blanks around it, lines ended by LF alone
    for (const auto value : OneSegmentValues()) {
        // Even values end right at the LF and odd ones have blanks before it. The end mark counts
        // as odd, since -1 % 2 is -1.
        loose += "\t  " + std::to_string(value) + (value % 2 == 0 ? "" : "   ") + "\n";
    }
    StartFreshProgram();
    ASSERT_TRUE(ReadWorkText(loose).ok);
    EXPECT_EQ(WorkTextNow(), written);
}

TEST(WorkText, LastLineMayLackItsEndingAndLaterLinesAreNotRead) {
    const std::string text = WorkTextOf(OneSegmentValues());
    for (const std::string& variant :
         {text.substr(0, text.size() - 2), text + "junk\r\n\x01\x02", text + "\r\n\r\n"}) {
        StartFreshProgram();
        EXPECT_TRUE(ReadWorkText(variant).ok);
        EXPECT_EQ(WorkTextNow(), text);
    }
}

TEST(WorkText, OwnerMapAndErasedFlagsAreReplaced) {
    StartFreshProgram();
    OwnerMap[500][600] = 1;  // a cell the text does not list
    OwnerMap[10][20] = 7;    // a cell the text lists
    Erased[1] = true;
    ASSERT_TRUE(ReadWorkText(WorkTextOf(OneSegmentValues())).ok);
    EXPECT_EQ(OwnerMap[500][600], 0);
    EXPECT_EQ(OwnerMap[10][20], 1);
    EXPECT_FALSE(Erased[1]);
}

TEST(WorkText, ReadingLeavesWhatTheTextDoesNotHold) {
    // The rich document fills segment slots and styles beyond those of the example, so there is
    // something to be left over.
    DrawRichDocument();
    Palette[21] = {9, 9, 9};
    CurrentStyle = 3;
    PaletteIndex = 4;
    const Segment beyond = Segments[4];
    ASSERT_TRUE(ReadWorkText(WorkTextOf(OneSegmentValues())).ok);
    EXPECT_EQ(SegmentCount, 2);
    EXPECT_EQ(Segments[4].X, beyond.X);  // above SegmentCount − 1
    EXPECT_EQ(Palette[21].R, 9);
    EXPECT_EQ(Palette[20].R, 0);  // swatches 0..20 come from the text
    // The text has no line for CurrentStyle or PaletteIndex, so both stay, even though StyleTop
    // drops to 0.
    EXPECT_EQ(CurrentStyle, 3);
    EXPECT_EQ(PaletteIndex, 4);
    EXPECT_EQ(StyleTop, 0);
}

TEST(WorkText, DuplicateOwnerCellsTakeTheLastValue) {
    auto values = OneSegmentValues();
    values[2] = 4;  // three segments, the same one three times over
    // The first eight values are canvas, count and segment 1, so index 8 is where segment 2
    // belongs. Ten more values move the owner triples to index 18.
    values.insert(values.begin() + 8, {200, 400, 60, 0, 1, 200, 400, 60, 0, 1});
    // Cell (10, 20) is now listed with 3, then 2, then 1. All three segments exist, so no triple
    // is refused for its range.
    values.insert(values.begin() + 18, {10, 20, 3, 10, 20, 2});
    StartFreshProgram();
    const auto read = ReadWorkText(WorkTextOf(values));
    ASSERT_TRUE(read.ok) << DescribeProblem(read);
    EXPECT_EQ(OwnerMap[10][20], 1);  // the first triple of the original block comes last
    EXPECT_EQ(SegmentCount, 4);
}

// The largest document with every segment number and style width at its widest: the longest
// work text the tables can give.
void WidenEveryNumber() {
    for (std::int32_t i = 1; i <= MaxSegmentIndex; ++i) {
        // Styles are numbered from 1 in a segment: i = MaxStyleIndex gives MaxStyleIndex + 1, the
        // highest valid number, and the next i wraps to 1.
        Segments[i] = {-i, 2 * i, 3 * i - 150000, -4 * i, 1 + i % (MaxStyleIndex + 1)};
    }
    for (std::int32_t i = 0; i <= MaxStyleIndex; ++i) {
        // Widths are held in one byte, so index 255 gives 255 and index 256 starts again at 0.
        StyleWidth[i] = static_cast<std::uint8_t>(i % 256);
    }
}

TEST(WorkText, LargestDocumentRoundTrips) {
    for (const bool widest : {false, true}) {
        StartFreshProgram();
        testing::FillLargestDocument();
        // This changes values but no counts, so both passes must give the same number of lines.
        if (widest) WidenEveryNumber();
        const std::string written = WorkTextNow();
        // The longest text must stay within half the size limit, which leaves room for texts with
        // looser blanks.
        EXPECT_LE(written.size(), MaxWorkTextBytes / 2);
        EXPECT_EQ(static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n')),
                  MaxWorkLines);
        StartFreshProgram();
        ASSERT_TRUE(ReadWorkText(written).ok) << widest;
        EXPECT_EQ(WorkTextNow(), written);
    }
}

}  // namespace
}  // namespace nubiro
