// The replay as animated WebP and GIF, judged by tools that are not ours: webpmux for the WebP's
// frames and loop count, libwebp's own demuxer for its frames' pixels, which must be our
// renderer's frames of the replay movie exactly; gifsicle for the GIF's frames and times, and
// ImageMagick for its finished picture, which must be the drawing's picture within 8 levels
// where there is ink.
#include <gtest/gtest.h>
#include <webp/demux.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/document.h"
#include "render/movie_render.h"
#include "render/replay_animation.h"
#include "support/bytes.h"
#include "support/fresh_program.h"
#include "support/largest_document.h"
#include "support/temp_folder.h"
#include "swf/movie_reader.h"
#include "swf/movie_writer.h"
#include "swf/replay_writer.h"

namespace nubiro {
namespace {

constexpr int Seconds = 2;
constexpr int Rate = 6;
constexpr int Frames = Seconds * Rate;

// What a command prints on standard output.
std::string Output(const std::string& command) {
    std::string text;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            text.append(buffer, n);
        }
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    return text;
}

int Count(const std::string& text, const std::string& word) {
    int count = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
    return count;
}

// Our renderer's frame of the replay movie, as nfla render --frame N --scale K draws it.
QImage RenderedFrame(const std::vector<std::uint8_t>& movie, std::uint32_t frame, double scale) {
    const MovieReadResult read = ReadMovie(movie, frame);
    EXPECT_TRUE(read.ok) << read.error;
    return RenderMovie(read.movie, StageSize(read.movie, scale))
        .convertToFormat(QImage::Format_RGB32);
}

class ReplayAnimation : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::StartFreshProgram();
        // 600 segments of 12 pens: every frame brings new lines.
        testing::FillFreehandDocument(600, 12, 160, 120);
        BuildReplayMovie(movie_, Seconds, Rate);
    }

    testing::TempFolder folder_;
    std::vector<std::uint8_t> movie_;
};

TEST_F(ReplayAnimation, WebpFramesAreTheReplaysFramesExactly) {
    for (const double scale : {1.0, 1.5}) {
        const auto file = folder_.path() / "replay.webp";
        ASSERT_TRUE(WriteReplayAnimationFile(file, AnimationFormat::Webp, Seconds, Rate, scale).ok);
        const std::string info = Output("webpmux -info '" + file.string() + "'");
        EXPECT_NE(info.find("Number of frames: " + std::to_string(Frames)), std::string::npos)
            << info;
        EXPECT_NE(info.find("Loop Count : 1"), std::string::npos) << info;  // played once
        EXPECT_EQ(Count(info, "lossless"), Frames) << info;

        const std::string bytes = testing::ReadText(file);
        const WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
        WebPAnimDecoderOptions options;
        ASSERT_TRUE(WebPAnimDecoderOptionsInit(&options));
        options.color_mode = MODE_BGRA;  // as QImage's 32-bit words lie in memory
        WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
        ASSERT_NE(decoder, nullptr);
        WebPAnimInfo anim;
        ASSERT_TRUE(WebPAnimDecoderGetInfo(decoder, &anim));
        std::uint32_t frame = 0;
        int timestamp = 0;
        while (WebPAnimDecoderHasMoreFrames(decoder)) {
            std::uint8_t* pixels = nullptr;
            ASSERT_TRUE(WebPAnimDecoderGetNext(decoder, &pixels, &timestamp));
            ++frame;
            const QImage decoded =
                QImage(pixels, static_cast<int>(anim.canvas_width),
                       static_cast<int>(anim.canvas_height), QImage::Format_ARGB32)
                    .convertToFormat(QImage::Format_RGB32);
            EXPECT_TRUE(decoded == RenderedFrame(movie_, frame, scale))
                << "frame " << frame << " at " << scale << "x";
        }
        WebPAnimDecoderDelete(decoder);
        EXPECT_EQ(frame, static_cast<std::uint32_t>(Frames));
        // The last frame, which starts at 11/6 s, is held 3 s.
        EXPECT_EQ(timestamp, 1833 + HeldLastFrameMs);
    }
}

TEST_F(ReplayAnimation, GifPlaysOnceAndEndsOnTheDrawing) {
    const auto file = folder_.path() / "replay.gif";
    ASSERT_TRUE(WriteReplayAnimationFile(file, AnimationFormat::Gif, Seconds, Rate, 1.0).ok);
    const std::string info = Output("gifsicle --info '" + file.string() + "'");
    EXPECT_NE(info.find(std::to_string(Frames) + " images"), std::string::npos) << info;
    EXPECT_EQ(info.find("loop"), std::string::npos) << info;  // no loop extension: played once
    EXPECT_NE(info.find("delay 3.00s"), std::string::npos) << info;
    // After the first, each frame holds only the part that changed.
    EXPECT_EQ(Count(info, "transparent 255"), Frames - 1) << info;

    const auto last = folder_.path() / "last.png";
    ASSERT_EQ(std::system(("convert '" + file.string() + "' -coalesce '" +
                           (folder_.path() / "frame.png").string() + "'")
                              .c_str()),
              0);
    std::filesystem::rename(folder_.path() / ("frame-" + std::to_string(Frames - 1) + ".png"),
                            last);
    const QImage shown =
        QImage(QString::fromStdString(last.string())).convertToFormat(QImage::Format_RGB32);
    BuildMovie();
    const QImage drawing = RenderedFrame(
        std::vector<std::uint8_t>(MovieBuffer.begin(), MovieBuffer.begin() + MovieLength), 1, 1.0);
    ASSERT_EQ(shown.size(), drawing.size());
    int inked = 0;
    int largest = 0;
    for (int y = 0; y < drawing.height(); ++y) {
        for (int x = 0; x < drawing.width(); ++x) {
            const QRgb want = drawing.pixel(x, y);
            const QRgb got = shown.pixel(x, y);
            if (want == qRgb(255, 255, 255)) {
                EXPECT_EQ(got, want) << x << "," << y;  // the white canvas stays white
                continue;
            }
            ++inked;
            largest = std::max({largest, std::abs(qRed(want) - qRed(got)),
                                std::abs(qGreen(want) - qGreen(got)),
                                std::abs(qBlue(want) - qBlue(got))});
        }
    }
    EXPECT_GT(inked, 1000);
    EXPECT_LE(largest, 8);
}

}  // namespace
}  // namespace nubiro
