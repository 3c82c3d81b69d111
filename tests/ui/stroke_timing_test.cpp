// Strokes are what the pointer did, whatever the timing: events that arrive together before the
// window has drawn anything, strokes made while the display is still busy with a costly movie,
// a release outside the window; and the keys that take back a stroke under way.
#include <QAction>
#include <QComboBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <random>

#include "document/history.h"
#include "document/stroke.h"
#include "render/movie_render.h"
#include "swf/movie_reader.h"
#include "ui/fla.h"
#include "ui/line_shape.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

using Points = std::vector<QPoint>;

class StrokeTiming : public WindowTest {
  protected:
    // A press at the first point, moves through the rest and a release at the last, delivered to
    // the window as the system delivers them, without the event loop running in between: no
    // timer fires and nothing is painted until the caller lets the loop run.
    void SendStroke(const Points& points) {
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button,
                              Qt::MouseButtons held) {
            const QPointF local = OnCanvas(at);
            QMouseEvent event(type, local, local, Window()->mapToGlobal(local), button, held,
                              Qt::NoModifier);
            QApplication::sendEvent(Window(), &event);
        };
        send(QEvent::MouseButtonPress, points.front(), Qt::LeftButton, Qt::LeftButton);
        for (std::size_t i = 1; i < points.size(); ++i) {
            send(QEvent::MouseMove, points[i], Qt::NoButton, Qt::LeftButton);
        }
        send(QEvent::MouseButtonRelease, points.back(), Qt::LeftButton, Qt::NoButton);
    }

    // Stroke k of a series, from the given corner of the canvas that the view shows.
    static Points Burst(int k, QPoint corner = {0, 0}) {
        return {corner + QPoint(20 + k, 20 + 9 * k), corner + QPoint(50 + k, 25 + 9 * k),
                corner + QPoint(80, 30 + 9 * k)};
    }

    std::vector<Segment> SegmentsNow() const {
        return {Segments.begin() + 1, Segments.begin() + SegmentCount};
    }

    // A drawing the display takes a while over: long wide lines across a large canvas.
    void MakeCostlyDrawing() {
        CanvasWidth = CanvasHeight = 1000;
        form->ApplyCanvasSize();
        std::mt19937 random(3);
        std::uniform_int_distribution<std::int32_t> twips(0, 20000);
        StyleTop = 1;
        StyleWidth[1] = 12;
        for (SegmentCount = 1; SegmentCount <= 20000; ++SegmentCount) {
            const std::int32_t x = twips(random);
            const std::int32_t y = twips(random);
            Segments[SegmentCount] = {x, y, twips(random) - x, twips(random) - y, 2};
        }
        form->RebuildMovie();
    }

    void ExpectDisplayOfTheDocument() {
        SettleDisplays();
        EXPECT_EQ(RecSwf(), MovieOfDocument());
        const MovieReadResult read = ReadMovie(RecSwf());
        ASSERT_TRUE(read.ok);
        const QImage fresh =
            RenderMovie(read.movie, StageSize(read.movie, Controls().Display->devicePixelRatioF()));
        // The display draws the part of the canvas in sight.
        const double ratio = Controls().Display->devicePixelRatioF();
        const QRectF part = Controls().Display->Part();
        const QRect pixels =
            QRectF(part.topLeft() * ratio, part.bottomRight() * ratio).toAlignedRect();
        EXPECT_TRUE(Controls().Display->Picture().convertToFormat(QImage::Format_RGB32) ==
                    fresh.copy(pixels));
        EXPECT_FALSE(Drawing());
        EXPECT_TRUE(SeenIsTheDisplayAlone())
            << "the overlay holds nothing once the display caught up";
    }
};

// The same events give the same segments, with the window drawing between them or not.
TEST_F(StrokeTiming, StrokesArrivingInOneBatchAreAllTaken) {
    for (const int tool : {0, 1}) {
        Controls().ToolButtons[tool]->setChecked(true);
        Controls().RoughnessList->setCurrentIndex(0);
        MoveCounter = 0;  // the thinning's count goes on from stroke to stroke: both start alike
        for (int k = 0; k < 10; ++k) Drag({Burst(k)[0], Burst(k)[1], Burst(k)[2]});
        const std::vector<Segment> spread = SegmentsNow();
        ASSERT_GE(spread.size(), 10u);

        Action("mClear")->trigger();
        Controls().RoughnessList->setCurrentIndex(0);  // Clear set the roughness back
        MoveCounter = 0;
        for (int k = 0; k < 10; ++k) SendStroke(Burst(k));
        QApplication::processEvents();
        EXPECT_EQ(SegmentsNow(), spread) << "tool " << tool;
        ExpectDisplayOfTheDocument();
        Action("mClear")->trigger();
    }
}

TEST_F(StrokeTiming, StrokesMadeWhileTheDisplayIsBusyAllLand) {
    MakeCostlyDrawing();
    Controls().ToolButtons[1]->setChecked(true);
    const std::int32_t before = SegmentCount;
    for (int round = 0; round < 4; ++round) {
        for (int k = 0; k < 5; ++k) SendStroke(Burst(5 * round + k, {400, 400}));
        QApplication::processEvents();
    }
    EXPECT_EQ(SegmentCount, before + 20);
    ExpectDisplayOfTheDocument();
    EXPECT_TRUE(dialogs.messages.empty());
}

// Export reads rec.swf only once the movie of the document as it stands is there; a save holds
// the document as it stands too.
TEST_F(StrokeTiming, ExportAndSaveDuringDisplayWorkHoldTheDocumentAsItStands) {
    MakeCostlyDrawing();
    Controls().ToolButtons[1]->setChecked(true);
    SendStroke({{400, 400}, {600, 500}});
    QApplication::processEvents();
    const std::vector<std::uint8_t> movie = MovieOfDocument();
    const QString exported = QString::fromStdString((folder.path() / "out.swf").string());
    dialogs.fileNames = {exported};
    Action("mFlash")->trigger();
    EXPECT_EQ(ReadBytes(exported.toStdString()), movie);

    SendStroke({{500, 400}, {700, 600}});
    QApplication::processEvents();
    const std::vector<std::uint8_t> saved = MovieOfDocument();
    const QString file = QString::fromStdString((folder.path() / "d.nfla").string());
    dialogs.fileNames = {file};
    Action("mSave")->trigger();
    form->StartUp(file);
    ASSERT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(MovieOfDocument(), saved);
}

TEST_F(StrokeTiming, AReleaseOutsideTheWindowEndsTheStroke) {
    Controls().ToolButtons[1]->setChecked(true);
    Press({50, 50});
    MoveTo({90, 60});
    const QPoint outside =
        form->mapFromGlobal(form->frameGeometry().bottomRight()) + QPoint(40, 40);
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, outside);
    EXPECT_FALSE(Drawing());
    ASSERT_EQ(SegmentCount, 2);
    const QPoint end = Controls().Canvas->mapFrom(form.get(), outside);
    EXPECT_EQ(Segments[1].DX, 20 * (end.x() - 50));
    MoveTo({120, 90});  // back over the canvas with no button held: nothing is drawn
    EXPECT_FALSE(Drawing());
    EXPECT_FALSE(Controls().Band->isVisible());
}

// Escape takes back the stroke under way, the undo key too; the steps before it stay.
TEST_F(StrokeTiming, EscapeAndTheUndoKeyTakeBackOnlyTheStrokeUnderWay) {
    Controls().RoughnessList->setCurrentIndex(0);
    Drag({{10, 10}, {40, 10}, {40, 40}});
    const std::vector<Segment> first = SegmentsNow();
    const std::vector<std::uint8_t> movie = RecSwf();
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Escape, Qt::NoModifier}, std::pair{Qt::Key_Z, Qt::ControlModifier}}) {
        Press({100, 100});
        for (int i = 1; i <= 1200; ++i)
            MoveTo({100 + i % 150, 100 + i / 20});  // flushed on the way
        ASSERT_TRUE(Drawing());
        QTest::keyClick(Window(), key, modifiers);
        EXPECT_FALSE(Drawing());
        EXPECT_EQ(SegmentsNow(), first);
        EXPECT_EQ(form->History().UndoCount(), 1);
        Release({150, 160});  // the stroke is over: the release adds nothing
        EXPECT_EQ(SegmentsNow(), first);
        EXPECT_EQ(RecSwf(), movie);
        EXPECT_TRUE(SeenIsTheDisplayAlone());
    }
    Action("mUndo")->trigger();
    EXPECT_EQ(SegmentCount, 1);
}

}  // namespace
}  // namespace nubiro::testing
