#include "ui/fla.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <memory>

#include "document/document.h"
#include "files/app_folder.h"
#include "held_tasks.h"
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

    // The drawing of one black line of the given width across the canvas.
    static MovieDrawing LineAcross(int width) {
        StyleWidth[0] = static_cast<std::uint8_t>(width);
        SegmentCount = 1;
        Segments[SegmentCount++] = {400, 400, 7000, 5000, 1};
        return CopyMovieDrawing();
    }

    // What the renderer draws of rec.swf at the given size.
    QImage Expected(QSize size) const {
        const std::vector<std::uint8_t> bytes = testing::ReadBytes(RecPath().toStdString());
        const MovieReadResult read = ReadMovie(bytes);
        EXPECT_TRUE(read.ok) << read.error;
        return RenderMovie(read.movie, size);
    }

    static QImage Shown(Fla& fla) {
        fla.Settle();
        return Painted(fla);
    }

    static QImage Painted(Fla& fla) {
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
    std::shared_ptr<DisplayThread> thread_ = std::make_shared<DisplayThread>();
};

TEST_F(FlaTest, AMovieShowsAtTheWidgetsSize) {
    Fla fla(thread_);
    fla.Resize(400, 300);
    EXPECT_EQ(fla.size(), QSize(400, 300));
    fla.Show(RecPath(), LineAcross(3));
    const QImage shown = Shown(fla);
    EXPECT_EQ(shown, Expected(QSize(400, 300)));
    EXPECT_EQ(fla.Movie(), RecPath());
    EXPECT_FALSE(AllWhite(Shown(fla)));

    fla.Resize(800, 500);  // drawn again, scaled to show all
    EXPECT_EQ(Shown(fla), Expected(QSize(800, 500)));
}

TEST_F(FlaTest, TheFileIsNotHeldAndANewMovieLeavesNothingOfTheOld) {
    Fla fla(thread_);
    fla.Resize(400, 300);
    fla.Show(RecPath(), LineAcross(1));
    const QImage thin = Shown(fla);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        EXPECT_NE(std::filesystem::read_symlink(entry.path(), ignored), MovieFilePath());
    }
    // The file can go while its picture shows, and the next movie is written at the same path.
    ASSERT_TRUE(std::filesystem::remove(MovieFilePath()));
    EXPECT_EQ(Shown(fla), thin);
    fla.Show(RecPath(), LineAcross(12));
    EXPECT_NE(Shown(fla), thin);
    EXPECT_EQ(Shown(fla), Expected(QSize(400, 300)));
    // Drawn over the wide line's picture, the thin line leaves nothing of it showing.
    fla.Show(RecPath(), LineAcross(1));
    EXPECT_EQ(Shown(fla), thin);
}

// The display keeps what it showed, and says why: the file in the way is a folder, or the
// program's folder is gone.
TEST_F(FlaTest, AMovieThatCannotBeWrittenKeepsWhatShowsAndIsReported) {
    const std::vector<std::pair<const char*, QString>> cases = {
        {"a folder in the way", RecPath()},
        {"no such folder", RecPath() + QStringLiteral(".gone/rec.swf")},
    };
    for (const auto& [what, path] : cases) {
        std::filesystem::remove_all(MovieFilePath());
        Fla fla(thread_);
        fla.Resize(400, 300);
        fla.Show(RecPath(), LineAcross(5));
        const QImage before = Shown(fla);
        if (path == RecPath()) {
            std::filesystem::remove(MovieFilePath());
            std::filesystem::create_directory(MovieFilePath());
        }
        std::optional<FileResult> written;
        QObject::connect(
            &fla, &Fla::Shown,
            [&](std::uint64_t, const FileResult& w, const FileResult&) { written = w; });
        fla.Show(path, LineAcross(12));
        EXPECT_EQ(Shown(fla), before) << what;
        ASSERT_TRUE(written) << what;
        EXPECT_FALSE(written->ok) << what;
        EXPECT_EQ(QString::fromStdString(written->file.string()), path) << what;
    }
    std::filesystem::remove_all(MovieFilePath());
}

TEST_F(FlaTest, ClearShowsNoMovie) {
    Fla fla(thread_);
    EXPECT_EQ(fla.Movie(), " ");
    fla.Resize(400, 300);
    fla.Show(RecPath(), LineAcross(12));
    Shown(fla);
    fla.Clear();
    EXPECT_EQ(fla.Movie(), " ");
    EXPECT_TRUE(AllWhite(Shown(fla)));
}

// With the display held between requests: which results reach the screen. The worker's results
// come through the window's event queue.
class HeldFlaTest : public FlaTest {
  protected:
    void TearDown() override { tasks_->RunAll(); }

    // The display's work done, its results not yet taken.
    void RunDisplay() { tasks_->RunAll(); }
    static void TakeResults() { QApplication::processEvents(); }

    std::shared_ptr<testing::HeldTasks> tasks_ = std::make_shared<testing::HeldTasks>();
    Fla fla_{tasks_};
};

TEST_F(HeldFlaTest, AResultFromBeforeAClearIsNeverShown) {
    fla_.Resize(400, 300);
    std::vector<std::uint64_t> shown;
    QObject::connect(&fla_, &Fla::Shown,
                     [&](std::uint64_t version, const FileResult&, const FileResult&) {
                         shown.push_back(version);
                     });
    fla_.Show(RecPath(), LineAcross(12));
    fla_.Clear();
    RunDisplay();
    TakeResults();
    EXPECT_TRUE(shown.empty()) << "cleared with nothing after";
    EXPECT_TRUE(fla_.Picture().isNull());
    EXPECT_TRUE(AllWhite(Painted(fla_)));
    EXPECT_FALSE(fla_.Pending());

    fla_.Show(RecPath(), LineAcross(12));
    RunDisplay();
    fla_.Clear();
    const std::uint64_t after = fla_.Show(RecPath(), LineAcross(2), QRectF(0, 0, 10, 10));
    TakeResults();
    EXPECT_TRUE(shown.empty()) << "cleared, and a stroke after";
    EXPECT_TRUE(fla_.Picture().isNull());
    RunDisplay();
    TakeResults();
    EXPECT_EQ(shown, std::vector<std::uint64_t>{after});
    EXPECT_EQ(Painted(fla_), Expected(QSize(400, 300)));
}

// A change that can be anywhere, as a drawing replaced, begins anew: a result drawn before it
// has nothing to show; an older result after a stroke shows until the newer one comes.
TEST_F(HeldFlaTest, OnlyResultsOfTheNewestSeriesAreShown) {
    fla_.Resize(400, 300);
    std::vector<std::uint64_t> shown;
    QObject::connect(&fla_, &Fla::Shown,
                     [&](std::uint64_t version, const FileResult&, const FileResult&) {
                         shown.push_back(version);
                     });
    const std::uint64_t first = fla_.Show(RecPath(), LineAcross(2));
    RunDisplay();
    TakeResults();
    ASSERT_EQ(shown, std::vector<std::uint64_t>{first});
    const QImage firstPicture = Painted(fla_);

    const std::uint64_t stroke = fla_.Show(RecPath(), LineAcross(6), QRectF(0, 0, 400, 300));
    RunDisplay();
    fla_.Show(RecPath(), LineAcross(9), QRectF(0, 0, 400, 300));
    TakeResults();
    EXPECT_EQ(shown.back(), stroke) << "an older state of the same series shows";
    EXPECT_TRUE(fla_.Pending());

    const std::uint64_t before = fla_.Show(RecPath(), LineAcross(12), QRectF(0, 0, 400, 300));
    RunDisplay();
    const std::uint64_t replaced = fla_.Show(RecPath(), LineAcross(1));
    TakeResults();
    EXPECT_EQ(shown.back(), stroke) << "version " << before << " came before a replacement";
    RunDisplay();
    TakeResults();
    EXPECT_EQ(shown.back(), replaced);
    EXPECT_EQ(Painted(fla_), Expected(QSize(400, 300)));
    EXPECT_NE(Painted(fla_), firstPicture);
    EXPECT_FALSE(fla_.Pending());
}

}  // namespace
}  // namespace nubiro
