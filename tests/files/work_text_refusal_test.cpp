// Damaged and hostile work texts: each is refused with the line to blame, and the document that
// was open stays exactly as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/document.h"
#include "files/work_text.h"
#include "work_samples.h"

namespace nubiro {
namespace {

using testing::DocumentCopy;
using testing::DrawOneSegmentExample;
using testing::Join;
using testing::OneSegmentValues;
using testing::WorkTextOf;
using testing::WriterLines;

// A document unlike the examples, with marks the text does not hold, open while reading.
class WorkTextRefusal : public ::testing::Test {
  protected:
    void SetUp() override {
        DrawOneSegmentExample();
        CanvasWidth = 123;
        Palette[20] = {7, 8, 9};
        OwnerMap[999][999] = 1;
        Erased[1] = true;
        before_ = DocumentCopy::Take();
    }

    void ExpectRefused(const std::string& text, std::int64_t line, WorkProblem problem,
                       const std::string& label) {
        const WorkReadResult read = ReadWorkText(text);
        EXPECT_FALSE(read.ok) << label;
        EXPECT_EQ(read.line, line) << label << ": " << read.reason;
        EXPECT_EQ(read.problem, problem) << label << ": " << read.reason;
        EXPECT_FALSE(read.reason.empty()) << label;
        ASSERT_TRUE(before_->Unchanged()) << label;
    }

    std::unique_ptr<DocumentCopy> before_;
};

// The one-segment example with line `line` (1-based) replaced by text.
std::string ExampleWithLine(std::size_t line, const std::string& text) {
    auto lines = WriterLines(OneSegmentValues());
    lines.at(line - 1) = text;
    return Join(lines);
}

struct LineCase {
    std::size_t line;  // the line replaced, also the line blamed
    const char* text;
    WorkProblem problem;
};

constexpr auto Range = WorkProblem::OutOfRange;
constexpr auto NotNumber = WorkProblem::NotANumber;

// The example's lines: 1–3 canvas and count, 4–8 the segment, 9–17 owner triples, 18 end mark,
// 19–81 palette, 82 highest style index, 83–84 style 0's width and colour.
const LineCase RefusedLines[] = {
    {1, "0", Range},
    {1, "1001", Range},
    {2, "0", Range},
    {2, "1001", Range},
    {3, "0", Range},
    {3, "-1", Range},
    {3, "100002", Range},
    {4, "2147483648", Range},
    {5, "-2147483649", Range},
    {6, "99999999999999999999999", Range},
    {7, "4294967296", Range},
    {8, "0", Range},
    {8, "2", Range},
    {9, "-2", Range},
    {9, "1001", Range},
    {10, "-1", Range},
    {10, "1001", Range},
    {11, "0", Range},
    {11, "2", Range},
    {14, "-1", Range},
    {19, "-1", Range},
    {19, "256", Range},
    {81, "256", Range},
    {82, "-1", Range},
    {82, "1001", Range},
    {83, "-1", Range},
    {83, "256", Range},
    {84, "-1", Range},
    {84, "16777216", Range},
    {1, "abc", NotNumber},
    {4, "", NotNumber},
    {5, "   ", NotNumber},
    {6, "1.5", NotNumber},
    {7, "1e3", NotNumber},
    {8, "0x1", NotNumber},
    {9, "--1", NotNumber},
    {12, "1 2", NotNumber},
    {18, "end", NotNumber},
    {18, "", NotNumber},
    {50, "7x", NotNumber},
    {84, "\x01\xff", NotNumber},
};

TEST_F(WorkTextRefusal, EachBadLineIsBlamed) {
    for (const LineCase& c : RefusedLines) {
        ExpectRefused(ExampleWithLine(c.line, c.text), static_cast<std::int64_t>(c.line), c.problem,
                      "line " + std::to_string(c.line) + " \"" + c.text + "\"");
    }
}

// The other side of each edge is accepted.
TEST(WorkTextRanges, ValuesAtTheEdgesAreAccepted) {
    const struct {
        std::size_t line;
        const char* text;
    } accepted[] = {
        {1, "1"},           {1, "1000"},        {2, "1"},  {2, "1000"},      {4, "2147483647"},
        {5, "-2147483648"}, {6, "-2147483648"}, {8, "1"},  {9, "0"},         {9, "1000"},
        {10, "0"},          {10, "1000"},       {11, "1"}, {19, "0"},        {19, "255"},
        {83, "0"},          {83, "255"},        {84, "0"}, {84, "16777215"}, {1, "\t 7  "},
    };
    for (const auto& c : accepted) {
        const WorkReadResult read = ReadWorkText(ExampleWithLine(c.line, c.text));
        EXPECT_TRUE(read.ok) << "line " << c.line << " \"" << c.text << "\": " << read.reason;
    }
}

TEST_F(WorkTextRefusal, EveryTruncationAtALineEndIsBlamedOnTheMissingLine) {
    const auto lines = WriterLines(OneSegmentValues());
    for (std::size_t kept = 0; kept < lines.size(); ++kept) {
        const std::vector<std::string> head(lines.begin(), lines.begin() + kept);
        ExpectRefused(Join(head), static_cast<std::int64_t>(kept + 1), WorkProblem::EndsEarly,
                      std::to_string(kept) + " lines");
    }
}

TEST_F(WorkTextRefusal, EveryTruncationWithinTheTextIsRefused) {
    const std::string text = WorkTextOf(OneSegmentValues());
    const std::size_t lastNumber = text.size() - 3;  // the last line is " 0 " CR LF
    for (std::size_t size = 0; size < lastNumber; ++size) {
        ASSERT_FALSE(ReadWorkText(text.substr(0, size)).ok) << size;
    }
    EXPECT_TRUE(before_->Unchanged());
}

TEST_F(WorkTextRefusal, LayoutsThatGoWrongAfterTheirLine) {
    // A segment style is checked against the style table read at the end of the text.
    auto values = OneSegmentValues();
    values[7] = 2;
    ExpectRefused(WorkTextOf(values), 8, WorkProblem::OutOfRange, "style beyond the table");
    values[7] = 1;
    values[81] = 1;  // two styles announced, one given
    ExpectRefused(WorkTextOf(values), 85, WorkProblem::EndsEarly, "missing style");

    // No segments, so no pixel may name one.
    auto blank = testing::BlankValues();
    blank.insert(blank.begin() + 3, {0, 0, 1});
    ExpectRefused(WorkTextOf(blank), 6, WorkProblem::OutOfRange, "owner without segments");

    // The end mark is missing, so the palette is read as owner triples.
    values = OneSegmentValues();
    values.erase(values.begin() + 17);
    ExpectRefused(WorkTextOf(values), 20, WorkProblem::OutOfRange, "no end mark");
}

TEST_F(WorkTextRefusal, JunkIsRefusedOnItsFirstLine) {
    const std::string junk[] = {
        std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10),
        std::string("\0\0\0\0", 4),
        "\xff\xfe 4\x00\x00 0 0\r\n",
        "<html>\r\n",
        std::string(100000, 'x'),
    };
    for (const std::string& text : junk) {
        ExpectRefused(text, 1, WorkProblem::NotANumber, "junk of " + std::to_string(text.size()));
    }
    ExpectRefused("", 1, WorkProblem::EndsEarly, "empty text");
    ExpectRefused("\r\n", 1, WorkProblem::NotANumber, "one empty line");
}

TEST(WorkTextMessages, TellTheLineAndWhatIsWrong) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {ExampleWithLine(3, " 0 "), "line 3: segment count is 0, outside 1..100001"},
        {ExampleWithLine(6, "1.5"), "line 6: segment 1 dx: \"1.5\" is not a whole number"},
        {ExampleWithLine(10, ""), "line 10: owner y: the line holds no number"},
        {ExampleWithLine(8, "3"), "line 8: segment 1 style is 3, outside the styles 1..1"},
        {ExampleWithLine(11, "5"), "line 11: segment owning pixel (10, 20) is 5, outside 1..1"},
        {ExampleWithLine(21, "300"), "line 21: swatch 0 blue is 300, outside 0..255"},
        {ExampleWithLine(84, "-5"), "line 84: style 0 colour is -5, outside 0..16777215"},
        {ExampleWithLine(1, std::string(40, '9')),
         "line 1: canvas width is 999999999999999999999999..., outside 1..1000"},
        {"", "line 1: the text ends before the canvas width"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DescribeProblem(ReadWorkText(c.text)), c.message);
    }
}

}  // namespace
}  // namespace nubiro
