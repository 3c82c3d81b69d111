// Our SVG and PDF pictures drawn by renderers that are not ours (rsvg-convert, and poppler's
// pdftoppm at 96 dpi) against our own renderer's picture of the same document's movie. They
// anti-alias edges differently, so pixels on a line's rim may differ; everywhere else the
// pictures agree, and no line may be missing, moved or stacked differently: blocks of 4 × 4
// pixels agree on average too. The PDF is also checked as a file by qpdf, pdfinfo and pdffonts.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "document/document.h"
#include "files/pdf_writer.h"
#include "files/svg_writer.h"
#include "render/document_picture.h"
#include "render/movie_render.h"
#include "support/fresh_program.h"
#include "support/temp_folder.h"
#include "swf/movie_capacity.h"

namespace nubiro {
namespace {

using testing::TempFolder;

constexpr int RimTolerance = 32;    // the player comparison's first measure
constexpr int BlockTolerance = 24;  // mean of a 4 × 4 block, per channel
constexpr int Block = 4;

void Canvas(std::int32_t width, std::int32_t height) {
    testing::StartFreshProgram();
    CanvasWidth = width;
    CanvasHeight = height;
}

// Style number of a new style; the start-up style 1 (1 pixel, black) stays first.
std::int32_t AddStyle(std::uint8_t width, std::int32_t colour) {
    ++StyleTop;
    StyleWidth[StyleTop] = width;
    StyleColor[StyleTop] = colour;
    return StyleTop + 1;
}

// A segment between pixel points, in twips.
void Line(double x0, double y0, double x1, double y1, std::int32_t style, bool erased = false) {
    const auto twips = [](double v) { return static_cast<std::int32_t>(std::lround(v * 20)); };
    Segments[SegmentCount] = {twips(x0), twips(y0), twips(x1) - twips(x0), twips(y1) - twips(y0),
                              style};
    Erased[SegmentCount++] = erased;
}

// A pointer's wander of whole-pixel moves drifting rightwards, as a freehand stroke records it.
void Freehand(std::mt19937& random, double x, double y, int steps, std::int32_t style) {
    for (int i = 0; i < steps; ++i) {
        const double nx = x + static_cast<int>(random() % 6) - 1;
        const double ny = y + static_cast<int>(random() % 7) - 3;
        Line(x, y, nx, ny, style);
        x = nx;
        y = ny;
    }
}

struct Document {
    const char* name;
    std::function<void()> draw;
};

const std::vector<Document>& Documents() {
    static const std::vector<Document> documents = {
        {"widths",
         [] {
             Canvas(400, 300);
             int row = 0;
             for (const std::uint8_t width : {0, 1, 2, 5, 12}) {
                 const std::int32_t style = AddStyle(width, 0x000000);
                 const double y = 20 + 40 * row++;
                 Line(20, y, 380, y + 0.35, style);                   // nearly level
                 Line(30 + 60 * row, 10, 60 * row - 10, 290, style);  // steep
             }
         }},
        {"width 255",
         [] {
             Canvas(400, 300);
             Line(100, 150, 300, 160, AddStyle(255, 0x3060C0));
             Line(5, 5, 5, 5, AddStyle(255, 0xC06030));
         }},
        {"colours and crossings",
         [] {
             Canvas(300, 200);
             const std::int32_t colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                             0x808080, 0xFFFFFF, 0x123456};
             std::int32_t style = 0;
             for (int i = 0; i < 7; ++i) {
                 style = AddStyle(static_cast<std::uint8_t>(3 + 2 * i), colours[i]);
                 Line(10 + 40 * i, 10, 290 - 40 * i, 190, style);
                 Line(10, 20 + 25 * i, 290, 180 - 25 * i, style);
             }
             // Drawn last in the lowest style: it lies under every other.
             Line(0, 100, 300, 100, 1);
         }},
        {"many styles",
         [] {
             Canvas(320, 240);
             for (int i = 0; i < 20; ++i) {
                 const std::int32_t style =
                     AddStyle(static_cast<std::uint8_t>(1 + i % 7), 0x0F0F0F * (i % 17));
                 Line(10 + 15 * i, 10, 310 - 15 * i, 230, style);
             }
         }},
        {"more than 255 styles",
         [] {
             Canvas(400, 300);
             std::mt19937 random(300);
             for (int i = 0; i < 300; ++i) {
                 const std::int32_t style =
                     AddStyle(static_cast<std::uint8_t>(1 + i % 9),
                              static_cast<std::int32_t>(random() % 0x1000000));
                 Freehand(random, random() % 400, random() % 300, 6, style);
             }
         }},
        {"erased segments",
         [] {
             Canvas(200, 150);
             const std::int32_t thick = AddStyle(6, 0x0000C0);
             for (int i = 0; i < 10; ++i)
                 Line(10, 10 + 13 * i, 190, 140 - 13 * i, thick, i % 2 == 0);
             Line(100, 0, 100, 150, AddStyle(3, 0), true);
         }},
        {"freehand",
         [] {
             Canvas(400, 300);
             std::mt19937 random(7);
             const std::int32_t pen = AddStyle(3, 0x204080);
             for (int i = 0; i < 5; ++i) Freehand(random, 10, 40 + 50 * i, 150, pen);
             Freehand(random, 10, 20, 200, AddStyle(1, 0));
             Freehand(random, 10, 280, 200, AddStyle(0, 0xFF00FF));
         }},
        {"dots",
         [] {
             Canvas(100, 80);
             for (int i = 0; i < 8; ++i) {
                 const std::int32_t style = AddStyle(static_cast<std::uint8_t>(1 + 2 * i), 0);
                 Line(10 + 11 * i, 40, 10 + 11 * i, 40, style);
             }
         }},
        {"odd canvas",
         [] {
             Canvas(37, 61);
             Line(-5, 3, 40, 58.35, AddStyle(4, 0x00A000));
             Line(36.95, 0, 0.05, 61, AddStyle(1, 0x0000A0));
         }},
        {"1 x 1 canvas",
         [] {
             Canvas(1, 1);
             Line(0.5, 0.5, 0.5, 0.5, AddStyle(1, 0));
         }},
        {"1 x 1 canvas covered",
         [] {
             Canvas(1, 1);
             Line(-3, -3, 4, 4, AddStyle(5, 0x0000FF));
         }},
        {"negative starts",
         [] {
             Canvas(300, 200);
             const std::int32_t style = AddStyle(8, 0x008080);
             Line(-50, -40, 150, 100, style);
             Line(-1000, 120, 1300, 150, style);
             Line(100, -3000, 120, 3000, AddStyle(2, 0));
         }},
        {"beyond the movie's reach",
         [] {
             // Only an edited work file holds these; the movie clamps them.
             Canvas(300, 200);
             const std::int32_t style = AddStyle(6, 0x800080);
             // Unclamped, these would end at pixel 100 across and down; the movie holds them
             // across the whole canvas.
             constexpr std::int32_t Far = MaxMovieCoordinate + 1000000;
             Segments[SegmentCount++] = {Far, 1000, 2000 - Far, 0, style};
             Segments[SegmentCount++] = {3000, -Far, 0, Far + 2000, style};
         }},
    };
    return documents;
}

QImage OurPicture() {
    const MovieReadResult movie = ReadDocumentMovie();
    EXPECT_TRUE(movie.ok) << movie.error;
    return RenderMovie(movie.movie, StageSize(movie.movie)).convertToFormat(QImage::Format_RGB32);
}

QImage TheirPicture(const TempFolder& folder) {
    const auto svg = folder.path() / "picture.svg";
    const auto png = folder.path() / "picture.png";
    EXPECT_TRUE(WriteSvgFile(svg, "").ok);
    const std::string command = "rsvg-convert -o '" + png.string() + "' '" + svg.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
}

int Difference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// White and the colours of the document's styles: what a pixel that no rim touches shows.
std::set<QRgb> PureColours() {
    std::set<QRgb> colours{qRgb(255, 255, 255)};
    for (std::int32_t i = 0; i <= StyleTop; ++i) {
        const std::int32_t c = StyleColor[i];
        colours.insert(qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
    return colours;
}

// A pixel off every rim: it shows a pure colour, and so do its neighbours in the picture.
bool Inside(const QImage& picture, const std::set<QRgb>& pure, int x, int y) {
    const QRgb centre = picture.pixel(x, y);
    if (!pure.contains(centre)) return false;
    for (int ny = std::max(0, y - 1); ny <= std::min(picture.height() - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(picture.width() - 1, x + 1); ++nx) {
            if (picture.pixel(nx, ny) != centre) return false;
        }
    }
    return true;
}

// The largest difference of one channel's mean over a block of Block × Block pixels; pixels past
// the picture's edge count as equal.
int BlockDifference(const QImage& ours, const QImage& theirs, int bx, int by) {
    std::array<int, 3> sums{};
    for (int y = by; y < std::min(ours.height(), by + Block); ++y) {
        for (int x = bx; x < std::min(ours.width(), bx + Block); ++x) {
            const QRgb a = ours.pixel(x, y);
            const QRgb b = theirs.pixel(x, y);
            sums[0] += qRed(a) - qRed(b);
            sums[1] += qGreen(a) - qGreen(b);
            sums[2] += qBlue(a) - qBlue(b);
        }
    }
    return std::max({std::abs(sums[0]), std::abs(sums[1]), std::abs(sums[2])}) / (Block * Block);
}

bool HasInk(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != 0xFFFFFFFFu) return true;
        }
    }
    return false;
}

// What a command printed on standard output, and whether it ended well.
struct CommandRun {
    bool ok = false;
    std::string out;
};

CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.out.append(buffer.data(), got);
    }
    run.ok = pclose(pipe) == 0;
    return run;
}

// The PDF drawn by pdftoppm at 96 dpi times density, cropped to the canvas (the page's size in
// pixels can round up by one).
QImage PdfPicture(const TempFolder& folder, int density) {
    const auto pdf = folder.path() / "picture.pdf";
    const auto png = folder.path() / "picture.png";
    EXPECT_TRUE(WritePdfFile(pdf, "picture.nfla").ok);
    const std::string command = "pdftoppm -r " + std::to_string(96 * density) + " -x 0 -y 0 -W " +
                                std::to_string(CanvasWidth * density) + " -H " +
                                std::to_string(CanvasHeight * density) + " -png -singlefile '" +
                                pdf.string() + "' '" + (folder.path() / "picture").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
}

// Each square of factor × factor pixels as their mean.
QImage Reduced(const QImage& picture, int factor) {
    QImage reduced(picture.width() / factor, picture.height() / factor, QImage::Format_RGB32);
    for (int y = 0; y < reduced.height(); ++y) {
        for (int x = 0; x < reduced.width(); ++x) {
            std::array<int, 3> sums{};
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    const QRgb p = picture.pixel(x * factor + sx, y * factor + sy);
                    sums[0] += qRed(p), sums[1] += qGreen(p), sums[2] += qBlue(p);
                }
            }
            const int n = factor * factor;
            reduced.setPixel(
                x, y, qRgb((sums[0] + n / 2) / n, (sums[1] + n / 2) / n, (sums[2] + n / 2) / n));
        }
    }
    return reduced;
}

// Off the rims every pixel of theirs agrees with our renderer's, and every block of inBlocks
// does on average.
void ExpectMatchesOffTheRims(const char* name, const QImage& theirs, const QImage& inBlocks) {
    const QImage ours = OurPicture();
    ASSERT_EQ(theirs.size(), ours.size());
    ASSERT_EQ(inBlocks.size(), ours.size());
    ASSERT_EQ(ours.size(), QSize(CanvasWidth, CanvasHeight));
    EXPECT_TRUE(HasInk(ours));

    const std::set<QRgb> pure = PureColours();
    int offRim = 0, worstOffRim = 0, over32 = 0, over96 = 0, worstBlock = 0;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            const int d = Difference(ours.pixel(x, y), theirs.pixel(x, y));
            over32 += d > 32;
            over96 += d > 96;
            if (Inside(ours, pure, x, y) && Inside(theirs, pure, x, y)) {
                worstOffRim = std::max(worstOffRim, d);
                offRim += d > RimTolerance;
            }
        }
    }
    for (int y = 0; y < ours.height(); y += Block) {
        for (int x = 0; x < ours.width(); x += Block) {
            worstBlock = std::max(worstBlock, BlockDifference(ours, inBlocks, x, y));
        }
    }
    // The player comparison's figures, for a failure's message.
    const double pixels = ours.width() * ours.height();
    const std::string figures = std::string(name) + ": >32 " +
                                std::to_string(100 * over32 / pixels) + "%, >96 " +
                                std::to_string(100 * over96 / pixels) + "%";
    EXPECT_EQ(offRim, 0) << figures << "; worst off the rims " << worstOffRim;
    EXPECT_LE(worstBlock, BlockTolerance) << figures;
}

class SvgPicture : public ::testing::TestWithParam<std::size_t> {
  protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v rsvg-convert >/dev/null"), 0)
            << "rsvg-convert is missing: scripts/install-deps installs librsvg2-bin";
    }
};

TEST_P(SvgPicture, MatchesOurRendererOffTheRims) {
    const Document& document = Documents()[GetParam()];
    const TempFolder folder;
    document.draw();
    const QImage theirs = TheirPicture(folder);
    ExpectMatchesOffTheRims(document.name, theirs, theirs);
}

class PdfPage : public ::testing::TestWithParam<std::size_t> {
  protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v pdftoppm pdfinfo pdffonts qpdf >/dev/null"), 0)
            << "missing: scripts/install-deps installs poppler-utils and qpdf";
    }
};

TEST_P(PdfPage, MatchesOurRendererOffTheRims) {
    const Document& document = Documents()[GetParam()];
    const TempFolder folder;
    document.draw();
    // Poppler moves a thin line to whole pixels at 96 dpi, by up to half a pixel; at four
    // times the density it moves it by an eighth, which the blocks take as a 96 dpi picture.
    constexpr int Dense = 4;
    ExpectMatchesOffTheRims(document.name, PdfPicture(folder, 1),
                            Reduced(PdfPicture(folder, Dense), Dense));
}

// One page of the canvas's size at 0.75 pt to the pixel, sound as qpdf reads it, without fonts.
TEST_P(PdfPage, IsOneSoundPageOfTheCanvasSizeWithoutFonts) {
    const TempFolder folder;
    Documents()[GetParam()].draw();
    const std::string pdf = (folder.path() / "picture.pdf").string();
    ASSERT_TRUE(WritePdfFile(pdf, "picture.nfla").ok);
    EXPECT_TRUE(RunCommand("qpdf --check '" + pdf + "' >/dev/null").ok);
    const CommandRun info = RunCommand("pdfinfo '" + pdf + "'");
    ASSERT_TRUE(info.ok);
    std::array<char, 64> size{};
    std::snprintf(size.data(), size.size(), "Page size:       %g x %g pts", CanvasWidth * 0.75,
                  CanvasHeight * 0.75);
    EXPECT_NE(info.out.find(size.data()), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Title:           picture.nfla\n"), std::string::npos) << info.out;
    const CommandRun fonts = RunCommand("pdffonts '" + pdf + "'");
    ASSERT_TRUE(fonts.ok);
    // The heading and its rule, and no font below them.
    EXPECT_EQ(std::count(fonts.out.begin(), fonts.out.end(), '\n'), 2) << fonts.out;
}

std::string DocumentName(const ::testing::TestParamInfo<std::size_t>& info) {
    std::string name = Documents()[info.param].name;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Documents, SvgPicture,
                         ::testing::Range<std::size_t>(0, Documents().size()), DocumentName);
INSTANTIATE_TEST_SUITE_P(Documents, PdfPage, ::testing::Range<std::size_t>(0, Documents().size()),
                         DocumentName);

}  // namespace
}  // namespace nubiro
