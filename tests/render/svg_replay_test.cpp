// The self-drawing SVG in two renderers that are not ours: Chromium plays its animations,
// rsvg-convert ignores them. Chromium shows the white canvas at the start, part of the drawing
// half way and at the end exactly what it shows of the SVG picture; rsvg-convert shows exactly
// its picture of the SVG picture at once. Against the DTD of SVG 1.1 it is valid.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "document/document.h"
#include "files/svg_replay_writer.h"
#include "files/svg_writer.h"
#include "support/bytes.h"
#include "support/fresh_program.h"
#include "support/temp_folder.h"

namespace nubiro {
namespace {

constexpr int Seconds = 2;
constexpr int Inked = 24;

int Ink(QRgb pixel) { return 255 - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}); }

int InkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) inked += Ink(image.pixel(x, y)) >= Inked ? 1 : 0;
    }
    return inked;
}

// Freehand strokes in three pens, some segments erased.
void DrawStrokes() {
    testing::StartFreshProgram();
    StyleTop = 2;
    StyleWidth[1] = 4;
    StyleColor[1] = 0x0000FF;
    StyleWidth[2] = 9;
    StyleColor[2] = 0x00CC00;
    std::mt19937 random(5);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int stroke = 0; stroke < 8; ++stroke) {
        const std::int32_t style = between(1, 3);
        std::int32_t x = 20 * between(20, 380);
        std::int32_t y = 20 * between(20, 280);
        for (int i = 0; i < 30; ++i) {
            const std::int32_t dx = 20 * between(-8, 8);
            const std::int32_t dy = 20 * between(-8, 8);
            Erased[SegmentCount] = between(0, 19) == 0;
            Segments[SegmentCount++] = {x, y, dx, dy, style};
            x += dx;
            y += dy;
        }
    }
}

class SvgReplay : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v rsvg-convert >/dev/null"), 0)
            << "rsvg-convert is missing: scripts/install-deps installs librsvg2-bin";
        ASSERT_EQ(std::system("command -v chromium >/dev/null"), 0)
            << "chromium is missing: scripts/install-deps installs it";
        DrawStrokes();
        replay_ = folder_.path() / "replay.svg";
        ASSERT_TRUE(WriteSvgReplayFile(replay_, "replay", Seconds).ok);
        ASSERT_TRUE(WriteSvgFile(folder_.path() / "picture.svg", "picture").ok);
    }

    QImage Rsvg(const std::string& name) {
        const auto png = folder_.path() / (name + ".png");
        const std::string command =
            "rsvg-convert -o '" + png.string() + "' '" + (folder_.path() / name).string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
    }

    // The SVG file as Chromium shows it once `milliseconds` of its virtual time have passed.
    // A budget of 0 never ends, and a profile used before may hang: each run has one of its own.
    // Chromium now and then hangs on a busy machine; such a run is tried again.
    QImage Chromium(const std::filesystem::path& svg, int milliseconds) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::string run = std::to_string(++runs_);
            const auto png = folder_.path() / ("chromium-" + run + ".png");
            // Root may run Chromium only without its sandbox.
            const std::string sandbox = geteuid() == 0 ? " --no-sandbox" : "";
            const std::string command =
                "timeout 30 chromium --headless" + sandbox +
                " --no-zygote --disable-dev-shm-usage --disable-gpu --hide-scrollbars"
                " --window-size=400,300 --user-data-dir='" +
                (folder_.path() / ("profile-" + run)).string() +
                "' --virtual-time-budget=" + std::to_string(milliseconds) + " --screenshot='" +
                png.string() + "' 'file://" + svg.string() + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0) continue;
            const QImage image(QString::fromStdString(png.string()));
            if (!image.isNull()) return image.convertToFormat(QImage::Format_RGB32);
        }
        ADD_FAILURE() << "Chromium gave no picture of " << svg;
        return {};
    }

    // Chromium on a busy machine now and then takes its picture early or late against the
    // animations' clock: a timed picture that misses is taken again before it counts.
    template <typename Holds>
    QImage ChromiumUntil(const std::filesystem::path& svg, int milliseconds, Holds holds) {
        QImage image;
        for (int attempt = 0; attempt < 3; ++attempt) {
            image = Chromium(svg, milliseconds);
            if (image.isNull() || holds(image)) break;
        }
        return image;
    }

    // The replay held at its start: its animations paused before they begin. A run of Chromium
    // may be late to take its picture, so the start is not taken from a short budget.
    std::filesystem::path PausedAtStart() {
        std::string svg = testing::ReadText(replay_);
        const auto style = svg.find("</style>");
        EXPECT_NE(style, std::string::npos);
        svg.insert(style, "path{animation-play-state:paused}");
        const auto paused = folder_.path() / "paused.svg";
        testing::WriteBytes(paused, svg);
        return paused;
    }

    testing::TempFolder folder_;
    std::filesystem::path replay_;
    int runs_ = 0;
};

// The DTD as Debian's w3c-sgml-lib ships it, read from the disk alone.
TEST_F(SvgReplay, IsValidSvg11) {
    const std::string dtd = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd";
    ASSERT_TRUE(std::filesystem::exists(dtd))
        << "svg11.dtd is missing: scripts/install-deps installs w3c-sgml-lib";
    const std::string command =
        "xmllint --noout --nonet --dtdvalid '" + dtd + "' '" + replay_.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(SvgReplay, AViewerIgnoringAnimationsShowsExactlyThePicture) {
    const QImage picture = Rsvg("picture.svg");
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(InkedPixels(picture), 1000);
    EXPECT_TRUE(Rsvg("replay.svg") == picture);
}

TEST_F(SvgReplay, ABrowserDrawsItFromTheBlankCanvasToExactlyThePicture) {
    const QImage picture = Chromium(folder_.path() / "picture.svg", 100);
    const QImage start = Chromium(PausedAtStart(), Seconds * 1000);
    const int inked = InkedPixels(picture);
    // Half way some of the drawing shows, not all: a busy machine may take the picture late.
    const auto someNotAll = [&](const QImage& shot) {
        return InkedPixels(shot) > inked / 10 && InkedPixels(shot) < inked * 19 / 20;
    };
    const QImage half = ChromiumUntil(replay_, Seconds * 500, someNotAll);
    const QImage end = ChromiumUntil(replay_, Seconds * 1000 + 500,
                                     [&](const QImage& shot) { return shot == picture; });
    ASSERT_EQ(start.size(), picture.size());
    EXPECT_GT(inked, 1000);
    EXPECT_EQ(InkedPixels(start), 0);
    EXPECT_TRUE(someNotAll(half)) << InkedPixels(half) << " of " << inked;
    EXPECT_TRUE(end == picture);
}

}  // namespace
}  // namespace nubiro
