// The replay from the window: "再生を出力(フラッシュ)", "再生を出力(SVG)", "再生を出力(WebP)" and
// "再生を出力(GIF)" in the File menu write what the replay writers make of the document, through
// the file dialogs; "再生(P)" in the View
// menu plays it over the canvas, where Esc or a click stops it, drawing and the menus are
// blocked meanwhile, and the document is left as it was.
#include <QMenuBar>
#include <QRadioButton>
#include <QWheelEvent>
#include <vector>

#include "document/replay_order.h"
#include "files/svg_replay_writer.h"
#include "held_tasks.h"
#include "render/movie_render.h"
#include "render/replay_animation.h"
#include "swf/movie_reader.h"
#include "swf/replay_writer.h"
#include "ui/fla.h"
#include "ui/program_settings.h"
#include "ui/replay_pace.h"
#include "ui/replay_view.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

class ReplayTest : public WindowTest {
  protected:
    void Scribble() {
        Controls().ToolButtons[0]->setChecked(true);
        Drag({{10, 20}, {40, 60}, {80, 30}, {120, 90}});
        Controls().ToolButtons[1]->setChecked(true);
        Drag({{300, 250}, {20, 280}});
    }

    // What the document holds, to tell that playing changed none of it.
    struct Snapshot {
        std::vector<Segment> segments;
        std::vector<bool> erased;
        std::int32_t styleTop;
        bool modified;
        std::vector<std::uint8_t> recSwf;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const {
        return {std::vector<Segment>(Segments.begin(), Segments.begin() + SegmentCount),
                std::vector<bool>(Erased.begin(), Erased.begin() + SegmentCount), StyleTop,
                Modified, RecSwf()};
    }
};

TEST_F(ReplayTest, TheMenusHoldTheReplayItems) {
    const QList<QAction*> file = Menu("mFile")->actions();
    EXPECT_EQ(file.indexOf(Action("mReplayFlash")), file.indexOf(Action("mPng")) + 1);
    EXPECT_EQ(file.indexOf(Action("mReplaySvg")), file.indexOf(Action("mPng")) + 2);
    EXPECT_EQ(Action("mReplayFlash")->text(), QStringLiteral("再生を出力(フラッシュ)"));
    EXPECT_EQ(Action("mReplaySvg")->text(), QStringLiteral("再生を出力(SVG)"));
    const QList<QAction*> bar = form->menuBar()->actions();
    const qsizetype view = bar.indexOf(Menu("mView")->menuAction());
    EXPECT_EQ(bar.indexOf(Menu("mOption")->menuAction()), view - 1);
    EXPECT_EQ(bar.indexOf(Menu("mHelp")->menuAction()), view + 1);
    EXPECT_EQ(Menu("mView")->title(), QStringLiteral("表示(&V)"));
    EXPECT_EQ(Action("mReplay")->text(), QStringLiteral("再生(&P)"));
}

TEST_F(ReplayTest, TheExportsWriteTheReplaysOfTheDocument) {
    Scribble();
    dialogs.fileNames = {InFolder("drawing.nfla")};
    Action("mSave")->trigger();
    const Snapshot before = Take();

    dialogs.fileNames = {InFolder("replay.swf")};
    Action("mReplayFlash")->trigger();
    ASSERT_FALSE(dialogs.fileDialogs.empty());
    EXPECT_EQ(dialogs.fileDialogs.back().settings.title, QStringLiteral("再生を出力(フラッシュ)"));
    EXPECT_EQ(dialogs.fileDialogs.back().settings.defaultSuffix, QStringLiteral("swf"));
    std::vector<std::uint8_t> movie;
    BuildReplayMovie(movie, DefaultReplaySeconds, DefaultReplayRate);
    EXPECT_EQ(ReadBytes(InFolder("replay.swf").toStdString()), movie);

    dialogs.fileNames = {InFolder("replay.svg")};
    Action("mReplaySvg")->trigger();
    EXPECT_EQ(dialogs.fileDialogs.back().settings.title, QStringLiteral("再生を出力(SVG)"));
    EXPECT_EQ(dialogs.fileDialogs.back().settings.filter, QStringLiteral("SVG画像(*.svg)"));
    std::string svg;
    WriteSvgReplayText(svg, "drawing.nfla", DefaultReplaySeconds);
    EXPECT_EQ(ReadText(InFolder("replay.svg").toStdString()), svg);
    EXPECT_TRUE(dialogs.messages.empty());

    // Onto the open drawing's edit file: refused, as every export is.
    dialogs.fileNames = {InFolder("drawing.nfla")};
    Action("mReplayFlash")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // A folder cannot be written: the user is told.
    dialogs.fileNames = {QString::fromStdString(folder.path().string())};
    Action("mReplaySvg")->trigger();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(Take(), before);
}

// "再生を出力(WebP)" and "再生を出力(GIF)" follow "再生を出力(SVG)" and write the replay movie's
// frames at the canvas's size; onto the open drawing's file they are refused.
TEST_F(ReplayTest, TheAnimatedPictureExportsWriteTheReplaysFrames) {
    const QList<QAction*> file = Menu("mFile")->actions();
    EXPECT_EQ(file.indexOf(Action("mReplayWebp")), file.indexOf(Action("mReplaySvg")) + 1);
    EXPECT_EQ(file.indexOf(Action("mReplayGif")), file.indexOf(Action("mReplaySvg")) + 2);
    Scribble();
    dialogs.fileNames = {InFolder("drawing.nfla")};
    Action("mSave")->trigger();
    const Snapshot before = Take();
    const std::string saved = ReadText(InFolder("drawing.nfla").toStdString());
    std::vector<std::uint8_t> movie;
    BuildReplayMovie(movie, DefaultReplaySeconds, DefaultReplayRate);
    const struct {
        QAction* item;
        const char* title;
        const char* filter;
        const char* suffix;
        AnimationFormat format;
    } cases[] = {
        {Action("mReplayWebp"), "再生を出力(WebP)", "WebP画像(*.webp)", "webp",
         AnimationFormat::Webp},
        {Action("mReplayGif"), "再生を出力(GIF)", "GIF画像(*.gif)", "gif", AnimationFormat::Gif},
    };
    for (const auto& c : cases) {
        const QString name = InFolder((std::string("replay.") + c.suffix).c_str());
        dialogs.fileNames = {name};
        c.item->trigger();
        ASSERT_FALSE(dialogs.fileDialogs.empty());
        EXPECT_EQ(c.item->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(dialogs.fileDialogs.back().settings.title, QString::fromUtf8(c.title));
        EXPECT_EQ(dialogs.fileDialogs.back().settings.filter, QString::fromUtf8(c.filter));
        EXPECT_EQ(dialogs.fileDialogs.back().settings.defaultSuffix, QLatin1String(c.suffix));
        std::vector<std::uint8_t> animation;
        ASSERT_TRUE(EncodeReplayAnimation(movie, 1.0, c.format, animation).ok);
        EXPECT_EQ(ReadBytes(name.toStdString()), animation) << c.suffix;
        EXPECT_TRUE(dialogs.messages.empty());

        dialogs.fileNames = {InFolder("drawing.nfla")};
        c.item->trigger();
        EXPECT_EQ(dialogs.messages.size(), 1u) << c.suffix;
        dialogs.messages.clear();
    }
    EXPECT_EQ(ReadText(InFolder("drawing.nfla").toStdString()), saved);
    EXPECT_EQ(Take(), before);
}

// "再生の長さ" under "再生(P)" offers 5, 10 and 30 seconds, 10 at first; the pace picked is kept
// in the settings for the next window, and a kept value it does not offer gives 10.
TEST_F(ReplayTest, ThePaceIsPickedInTheViewMenuAndKept) {
    const QList<QAction*> view = Menu("mView")->actions();
    EXPECT_EQ(view.indexOf(Menu("mReplayPace")->menuAction()), view.indexOf(Action("mReplay")) + 1);
    EXPECT_EQ(Menu("mReplayPace")->title(), QStringLiteral("再生の長さ"));
    const auto checked = [](const Form1& window) {
        std::vector<QString> texts;
        for (QAction* pace : MenuOf(window, "mReplayPace")->actions()) {
            if (pace->isChecked()) texts.push_back(pace->text());
        }
        return texts;
    };
    EXPECT_EQ(Action("mReplayPaces", 0)->text(), QStringLiteral("5秒"));
    EXPECT_EQ(Action("mReplayPaces", 2)->text(), QStringLiteral("30秒"));
    EXPECT_EQ(checked(*form), std::vector<QString>{QStringLiteral("10秒")});
    EXPECT_EQ(StoredReplayPace(), 10);

    Action("mReplayPaces", 2)->trigger();
    EXPECT_EQ(checked(*form), std::vector<QString>{QStringLiteral("30秒")});
    EXPECT_EQ(StoredReplayPace(), 30);
    {
        const Form1 next(dialogs);
        EXPECT_EQ(checked(next), std::vector<QString>{QStringLiteral("30秒")});
    }
    for (const char* kept : {"7", "many"}) {
        ProgramSettings().setValue(QStringLiteral("replay/seconds"), QString::fromUtf8(kept));
        EXPECT_EQ(StoredReplayPace(), 10) << kept;
    }
}

TEST_F(ReplayTest, PlayingShowsTheFramesAndChangesNothing) {
    Scribble();
    const Snapshot before = Take();
    std::vector<std::uint8_t> movie;
    BuildReplayMovie(movie, DefaultReplaySeconds, DefaultReplayRate);

    Action("mReplay")->trigger();
    ReplayView* replay = Replay();
    ASSERT_NE(replay, nullptr);
    EXPECT_TRUE(replay->isVisible());
    EXPECT_TRUE(replay->hasFocus());
    EXPECT_FALSE(form->menuBar()->isEnabled());
    EXPECT_FALSE(Controls().Display->isEnabled());
    // The frame shown is our renderer's picture of the replay's frame.
    QTRY_VERIFY_WITH_TIMEOUT(replay->ShownFrame() > 1, 5000);
    const std::int32_t frame = replay->ShownFrame();
    const MovieReadResult read = ReadMovie(movie, static_cast<std::uint32_t>(frame));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(replay->Picture(), RenderMovie(read.movie, replay->Picture().size()));

    // Keys are the replay's: undo does nothing; Esc stops it.
    QTest::keyClick(replay, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Take(), before);
    QTest::keyClick(replay, Qt::Key_Escape);
    QTRY_VERIFY(Replay() == nullptr);
    EXPECT_TRUE(form->menuBar()->isEnabled());
    EXPECT_TRUE(Controls().Display->isEnabled());
    EXPECT_FALSE(Drawing());
    EXPECT_EQ(Take(), before);
}

// The window asks for each frame and goes on: the frame is drawn on the display's thread and
// shows once it is there. One asked for while another is drawn waits; a newer one takes its place.
TEST_F(ReplayTest, FramesAreDrawnAwayFromTheWindowAndShowWhenDrawn) {
    Scribble();
    std::vector<std::uint8_t> movie;
    BuildReplayMovie(movie, DefaultReplaySeconds, DefaultReplayRate);
    const auto tasks = std::make_shared<HeldTasks>();
    ReplayView replay(movie, DefaultReplaySeconds * DefaultReplayRate, DefaultReplayRate,
                      Controls().Viewport, Controls().Display, form.get(), tasks);
    EXPECT_EQ(replay.ShownFrame(), 0);
    EXPECT_TRUE(replay.Picture().isNull());
    ASSERT_EQ(tasks->Held(), 1u);
    tasks->RunAll();
    EXPECT_EQ(replay.ShownFrame(), 0) << "told through the window's events";
    QApplication::processEvents();
    ASSERT_EQ(replay.ShownFrame(), 1);
    const MovieReadResult read = ReadMovie(movie, 1);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(replay.Picture(), RenderMovie(read.movie, replay.Picture().size()));
}

// At a high zoom only the part in sight is drawn, and the wheel neither zooms nor scrolls.
TEST_F(ReplayTest, ZoomedInItDrawsThePartInSight) {
    Scribble();
    ZoomTo(800);
    Action("mReplay")->trigger();
    ReplayView* replay = Replay();
    ASSERT_NE(replay, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!replay->Picture().isNull(), 5000);
    const QSize seen = (QSizeF(Controls().Viewport->size()) * replay->devicePixelRatioF()).toSize();
    EXPECT_LE(replay->Picture().width(), seen.width());
    EXPECT_LE(replay->Picture().height(), seen.height());
    EXPECT_FALSE(replay->Picture().isNull());
    const QPoint middle = replay->rect().center();
    QWheelEvent wheel(middle, replay->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(replay, &wheel);
    EXPECT_EQ(ZoomPercent(), 800);
    QTest::keyClick(replay, Qt::Key_Escape);
    QTRY_VERIFY(Replay() == nullptr);
}

TEST_F(ReplayTest, AClickOnTheCanvasStopsItWithoutDrawing) {
    Scribble();
    const Snapshot before = Take();
    Action("mReplay")->trigger();
    ASSERT_NE(Replay(), nullptr);
    Press({200, 150});
    Release({200, 150});
    QTRY_VERIFY(Replay() == nullptr);
    EXPECT_FALSE(Drawing());
    EXPECT_EQ(Take(), before);
    // Drawing works again afterwards.
    Drag({{50, 50}, {90, 90}});
    EXPECT_GT(SegmentCount, static_cast<std::int32_t>(before.segments.size()));
}

}  // namespace
}  // namespace nubiro::testing
