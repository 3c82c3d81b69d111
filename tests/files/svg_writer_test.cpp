// The SVG picture of the document: its exact bytes for a small drawing, what it leaves out,
// values only an edited work file holds, the title's escaping, its size per segment, and that it
// is well-formed SVG 1.1.
#include "files/svg_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/movie_reach.h"
#include "support/bytes.h"
#include "support/fresh_program.h"
#include "support/temp_folder.h"

namespace nubiro {
namespace {

using testing::StartFreshProgram;
using testing::TempFolder;

void SetStyle(std::int32_t index, std::uint8_t width, std::int32_t colour) {
    StyleWidth[index] = width;
    StyleColor[index] = colour;
    StyleTop = std::max(StyleTop, index);
}

void AddSegment(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy,
                std::int32_t style) {
    Segments[SegmentCount++] = {x, y, dx, dy, style};
}

// A 20 × 10 canvas: a thick stroke of two joined segments drawn first in the highest style, a
// dot at the origin, an erased segment, and a hairline from a negative start.
void DrawFixture() {
    StartFreshProgram();
    CanvasWidth = 20;
    CanvasHeight = 10;
    SetStyle(0, 1, 0x000000);
    SetStyle(1, 0, 0x0080FF);  // red FF, green 80, blue 00
    SetStyle(2, 12, 0x123456);
    AddSegment(20, 40, 60, 0, 3);
    AddSegment(80, 40, -7, -13, 3);
    AddSegment(0, 0, 0, 0, 1);
    AddSegment(100, 100, 20, 20, 1);
    Erased[SegmentCount - 1] = true;
    AddSegment(-30, 5, 100, 21, 2);
}

std::string SvgOf(std::string_view title) {
    std::string text;
    WriteSvgText(text, title);
    return text;
}

constexpr std::string_view Prologue = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

std::string PathOf(const std::string& data, const std::string& colour, int width) {
    return "<path d=\"" + data + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" +
           std::to_string(width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
}

TEST(SvgWriter, WritesTheFixtureByteForByte) {
    // A larger drawing first: nothing of it may remain in the next picture.
    StartFreshProgram();
    for (int i = 0; i < 500; ++i) AddSegment(i * 20, 0, 20, 20, 1);
    SvgOf("");

    DrawFixture();
    const std::string expected =
        std::string(Prologue) +
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"20\" height=\"10\" "
        "viewBox=\"0 0 20 10\">\n"
        "<title>a&lt;b&gt; &amp; c.nfla</title>\n"
        "<rect width=\"20\" height=\"10\" fill=\"#ffffff\"/>\n" +
        PathOf("m0 0 0 0", "#000000", 1) + PathOf("m-1.5 .25 5 1.05", "#ff8000", 1) +
        PathOf("m1 2 3 0-.35-.65", "#563412", 12) + "</svg>\n";
    EXPECT_EQ(SvgOf("a<b> & c.nfla"), expected);
    EXPECT_EQ(SvgOf("a<b> & c.nfla"), expected);  // the same document, the same bytes
}

TEST(SvgWriter, ABlankDocumentIsTheBackgroundAlone) {
    StartFreshProgram();
    EXPECT_EQ(SvgOf(""), std::string(Prologue) +
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
                             "width=\"400\" height=\"300\" viewBox=\"0 0 400 300\">\n"
                             "<rect width=\"400\" height=\"300\" fill=\"#ffffff\"/>\n"
                             "</svg>\n");
}

// Each path of the picture, in order, as its d attribute.
std::vector<std::string> PathData(const std::string& svg) {
    std::vector<std::string> data;
    for (std::size_t at = svg.find("<path d=\""); at != std::string::npos;
         at = svg.find("<path d=\"", at + 1)) {
        const std::size_t from = at + 9;
        data.push_back(svg.substr(from, svg.find('"', from) - from));
    }
    return data;
}

TEST(SvgWriter, MovesOnlyWhereASegmentDoesNotStartAtTheLastEnd) {
    StartFreshProgram();
    SetStyle(1, 2, 0);
    AddSegment(200, 200, 20, 0, 1);
    AddSegment(220, 200, 0, 20, 1);
    AddSegment(0, 0, 40, 40, 2);    // another style between them
    AddSegment(220, 220, 5, 5, 1);  // goes on from the end of the second
    AddSegment(300, 220, -1, 0, 1);
    EXPECT_EQ(PathData(SvgOf("")),
              (std::vector<std::string>{"m10 10 1 0 0 1 .25 .25m3.75-.25-.05 0", "m0 0 2 2"}));
}

TEST(SvgWriter, LeavesOutWhatTheMovieDoesNotDraw) {
    StartFreshProgram();
    SetStyle(1, 3, 0xFF);
    AddSegment(0, 0, 20, 0, 0);   // no line style
    AddSegment(0, 0, 20, 0, 3);   // past the style table
    AddSegment(0, 0, 20, 0, -1);  // negative
    AddSegment(0, 0, 20, 0, 1);
    Erased[SegmentCount - 1] = true;
    EXPECT_EQ(PathData(SvgOf("")), std::vector<std::string>{});
    AddSegment(0, 0, 20, 0, 2);
    EXPECT_EQ(PathData(SvgOf("")), std::vector<std::string>{"m0 0 1 0"});
}

// Starts and deltas beyond what a pointer reaches come only from edited work files; the movie
// holds them clamped, and the picture shows what the movie shows.
TEST(SvgWriter, ClampsStartsAndDeltasAsTheMovieDoes) {
    constexpr std::int32_t Most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Least = std::numeric_limits<std::int32_t>::min();
    StartFreshProgram();
    AddSegment(Most, Least, Least, Most, 1);
    AddSegment(-MaxMovieCoordinate - 1, 0, MaxMovieDelta + 1, 0, 1);
    const std::string reach = std::to_string(MaxMovieCoordinate / 20);
    const std::string twice = std::to_string(MaxMovieDelta / 20);
    EXPECT_EQ(PathData(SvgOf("")),
              std::vector<std::string>{"m" + reach + "-" + reach + "-" + twice + " " + twice +
                                       "m0-" + reach + " " + twice + " 0"});
}

TEST(SvgWriter, TitleIsEscapedAndAlwaysValidUtf8) {
    StartFreshProgram();
    const auto title = [](const std::string& svg) {
        const std::size_t from = svg.find("<title>") + 7;
        return svg.substr(from, svg.find("</title>") - from);
    };
    EXPECT_EQ(title(SvgOf("絵 1.nfla")), "絵 1.nfla");
    EXPECT_EQ(title(SvgOf("\"q\" 'a'")), "\"q\" 'a'");
    // Control characters, stray continuation bytes, a cut sequence, an overlong form and a
    // surrogate each become U+FFFD, byte by byte.
    EXPECT_EQ(title(SvgOf("a\x01\n\x80"
                          "b\xE7\xB5"
                          "c\xC0\xAF\xED\xA0\x80")),
              "a\uFFFD\uFFFD\uFFFDb\uFFFD\uFFFDc\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
}

// A freehand drawing of the largest size: moves of up to 8 pixels either way in any twips (a
// window scaled by the desktop gives fractions), strokes of 20 to 200 moves in 16 styles.
void DrawFreehand(std::int32_t segments) {
    StartFreshProgram();
    for (std::int32_t s = 0; s < 16; ++s) SetStyle(s, static_cast<std::uint8_t>(1 + s % 12), s);
    std::mt19937 random(11);
    while (SegmentCount <= segments) {
        const auto style = static_cast<std::int32_t>(random() % 16 + 1);
        const auto moves = static_cast<std::int32_t>(random() % 181 + 20);
        auto x = static_cast<std::int32_t>(random() % 8000);
        auto y = static_cast<std::int32_t>(random() % 6000);
        for (std::int32_t i = 0; i < moves && SegmentCount <= segments; ++i) {
            const auto dx = static_cast<std::int32_t>(random() % 321) - 160;
            const auto dy = static_cast<std::int32_t>(random() % 321) - 160;
            AddSegment(x, y, dx, dy, style);
            x += dx;
            y += dy;
        }
    }
}

TEST(SvgWriter, FreehandDrawingsTakeFewBytesASegment) {
    DrawFreehand(MaxSegmentIndex);
    const std::string svg = SvgOf("");
    EXPECT_LE(svg.size(), std::size_t{30} * MaxSegmentIndex) << svg.size();
}

// Every element and attribute the picture uses, as SVG 1.1 declares them: validating against
// this subset shows the file is well-formed and uses nothing SVG 1.1 lacks.
constexpr std::string_view SvgSubset = R"(
<!ELEMENT svg (title?, rect, path*)>
<!ATTLIST svg xmlns CDATA #FIXED "http://www.w3.org/2000/svg" version CDATA #FIXED "1.1"
  width CDATA #REQUIRED height CDATA #REQUIRED viewBox CDATA #REQUIRED>
<!ELEMENT title (#PCDATA)>
<!ELEMENT rect EMPTY>
<!ATTLIST rect width CDATA #REQUIRED height CDATA #REQUIRED fill CDATA #REQUIRED>
<!ELEMENT path EMPTY>
<!ATTLIST path d CDATA #REQUIRED fill (none) #REQUIRED stroke CDATA #REQUIRED
  stroke-width CDATA #REQUIRED stroke-linecap (round) #REQUIRED
  stroke-linejoin (round) #REQUIRED>
)";

TEST(SvgWriter, IsWellFormedAndValid) {
    const TempFolder folder;
    std::ofstream(folder.path() / "svg.dtd") << SvgSubset;
    DrawFixture();
    const auto picture = folder.path() / "fixture.svg";
    ASSERT_TRUE(WriteSvgFile(picture, "\xFF<&>\x7F 絵").ok);
    const std::string command = "xmllint --noout --nonet --dtdvalid '" +
                                (folder.path() / "svg.dtd").string() + "' '" + picture.string() +
                                "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(SvgWriter, FileIsReplacedWholeOrNotAtAll) {
    const TempFolder folder;
    DrawFixture();
    const auto picture = folder.path() / "picture.svg";
    std::ofstream(picture) << "old";
    ASSERT_TRUE(WriteSvgFile(picture, "").ok);
    EXPECT_EQ(testing::ReadText(picture), SvgOf(""));

    const FileResult failed = WriteSvgFile(folder.path() / "no such folder" / "p.svg", "");
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.problem, FileProblem::CannotCreate);
    EXPECT_EQ(failed.systemError, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "no such folder"));
}

}  // namespace
}  // namespace nubiro
