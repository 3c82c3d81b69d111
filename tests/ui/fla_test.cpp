#include "ui/fla.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "document/document.h"
#include "files/app_folder.h"
#include "files/atomic_file.h"
#include "render/movie_render.h"
#include "support/bytes.h"
#include "support/fresh_program.h"
#include "support/temp_folder.h"
#include "swf/movie_reader.h"
#include "swf/movie_writer.h"

namespace nubiro {
namespace {

class FlaTest : public ::testing::Test {
  protected:
    void SetUp() override { testing::StartFreshProgram(); }

    QString RecPath() const { return QString::fromStdString(MovieFilePath().string()); }

    // rec.swf with one black line of the given width across the canvas.
    void WriteRec(int width) {
        StyleWidth[0] = static_cast<std::uint8_t>(width);
        SegmentCount = 1;
        Segments[SegmentCount++] = {400, 400, 7000, 5000, 1};
        MovieWorkspace workspace;
        ASSERT_TRUE(ReplaceFile(MovieFilePath(), workspace.Build(CopyMovieDrawing()),
                                FlushPolicy::LeaveToSystem)
                        .ok);
    }

    // What the renderer draws of the file at the given size.
    QImage Expected(QSize size) const {
        const std::vector<std::uint8_t> bytes = testing::ReadBytes(RecPath().toStdString());
        const MovieReadResult read = ReadMovie(bytes);
        EXPECT_TRUE(read.ok) << read.error;
        return RenderMovie(read.movie, size);
    }

    static QImage Shown(Fla& fla) {
        fla.Settle();
        return fla.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    static bool AllWhite(const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
            }
        }
        return true;
    }

    testing::TempFolder folder_;
};

TEST_F(FlaTest, ReloadShowsTheFrameAtTheWidgetsSize) {
    Fla fla;
    fla.Resize(400, 300);
    EXPECT_EQ(fla.size(), QSize(400, 300));
    WriteRec(3);
    ASSERT_TRUE(fla.Reload(RecPath()).ok);
    EXPECT_EQ(fla.Movie(), RecPath());
    EXPECT_EQ(Shown(fla), Expected(QSize(400, 300)));
    EXPECT_FALSE(AllWhite(Shown(fla)));

    fla.Resize(800, 500);  // drawn again, scaled to show all
    EXPECT_EQ(Shown(fla), Expected(QSize(800, 500)));
}

TEST_F(FlaTest, TheFileIsReadAfreshAndNotHeld) {
    Fla fla;
    fla.Resize(400, 300);
    WriteRec(1);
    ASSERT_TRUE(fla.Reload(RecPath()).ok);
    const QImage thin = Shown(fla);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        EXPECT_NE(std::filesystem::read_symlink(entry.path(), ignored), MovieFilePath());
    }
    // The file can go while its picture shows, and the same path read again gives the new one.
    ASSERT_TRUE(std::filesystem::remove(MovieFilePath()));
    EXPECT_EQ(Shown(fla), thin);
    WriteRec(12);
    ASSERT_TRUE(fla.Reload(RecPath()).ok);
    EXPECT_NE(Shown(fla), thin);
    EXPECT_EQ(Shown(fla), Expected(QSize(400, 300)));
    // Drawn over the wide line's picture, which nobody holds any more, the thin line leaves
    // nothing of it showing.
    WriteRec(1);
    ASSERT_TRUE(fla.Reload(RecPath()).ok);
    EXPECT_EQ(Shown(fla), thin);
}

TEST_F(FlaTest, AFileThatCannotBeShownShowsNoMovieAndIsReported) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a missing file", ""},
        {"a damaged movie", "FWS\x05junk"},
        {"not a movie", "plain text"},
    };
    for (const auto& [what, content] : cases) {
        Fla fla;
        fla.Resize(400, 300);
        WriteRec(5);
        ASSERT_TRUE(fla.Reload(RecPath()).ok);
        std::filesystem::remove(MovieFilePath());
        if (!content.empty()) testing::WriteBytes(MovieFilePath(), content);
        const FileResult failed = fla.Reload(RecPath());
        EXPECT_FALSE(failed.ok) << what;
        EXPECT_EQ(failed.file, MovieFilePath()) << what;
        EXPECT_TRUE(AllWhite(Shown(fla))) << what;
        EXPECT_EQ(fla.Movie(), RecPath());
    }
}

TEST_F(FlaTest, ClearShowsNoMovie) {
    Fla fla;
    EXPECT_EQ(fla.Movie(), " ");
    fla.Resize(400, 300);
    WriteRec(12);
    ASSERT_TRUE(fla.Reload(RecPath()).ok);
    fla.Clear();
    EXPECT_EQ(fla.Movie(), " ");
    EXPECT_TRUE(AllWhite(Shown(fla)));
}

}  // namespace
}  // namespace nubiro
