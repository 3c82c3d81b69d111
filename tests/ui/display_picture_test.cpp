// What the display shows on screen, as painted by the shown widget, against the movie in rec.swf
// drawn afresh at the screen's device pixel ratio: after each stroke, and at 1×, 1.5× and 2×
// (this program is run again with QT_SCALE_FACTOR set for the last two).
#include <QComboBox>
#include <QImage>
#include <QRadioButton>

#include "render/movie_render.h"
#include "swf/movie_reader.h"
#include "ui/fla.h"
#include "window_fixture.h"

namespace nubiro {
namespace {

class DisplayPicture : public testing::WindowTest {
  protected:
    // rec.swf drawn at the size the display has in device pixels.
    QImage FreshRender() const {
        const MovieReadResult read = ReadMovie(testing::RecSwf());
        EXPECT_TRUE(read.ok) << read.error;
        return RenderMovie(read.movie,
                           StageSize(read.movie, Controls().Display->devicePixelRatioF()));
    }

    QImage Shown() const {
        return Controls().Display->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    void StraightLine(QPoint from, QPoint to, int width) {
        Controls().ToolButtons[1]->setChecked(true);
        Controls().WidthList->setCurrentIndex(width - 1);
        Drag({from, to});
    }
};

// A display that kept its picture when a movie of the same size came would still show the first
// stroke alone.
TEST_F(DisplayPicture, EachStrokeShowsTheMovieDrawnAfresh) {
    StraightLine({20, 30}, {380, 250}, 5);
    const QImage first = Shown();
    EXPECT_TRUE(first == FreshRender());
    StraightLine({30, 270}, {370, 20}, 12);
    const QImage second = Shown();
    EXPECT_TRUE(second == FreshRender());
    EXPECT_FALSE(second == first);
}

// After a stroke, an undo or a redo only the changed part is drawn again; what shows must still
// be rec.swf's whole picture, also where a step changed lines under and over others, at every
// ratio this test runs at.
TEST_F(DisplayPicture, PartsDrawnAgainShowTheWholeMovie) {
    const auto check = [&](const char* what) { EXPECT_TRUE(Shown() == FreshRender()) << what; };
    StraightLine({20, 30}, {380, 250}, 5);
    check("first line");
    StraightLine({30, 270}, {370, 20}, 12);
    check("crossing line");
    Controls().ToolButtons[0]->setChecked(true);
    Controls().WidthList->setCurrentIndex(2);
    Drag({{100, 100}, {130, 140}, {170, 120}, {200, 160}, {210, 200}});
    check("freehand");
    StraightLine({0, 150}, {399, 150}, 1);
    check("thin line across");
    Controls().ToolButtons[2]->setChecked(true);
    Drag({{200, 145}, {210, 150}, {220, 155}});
    check("erased");
    Action("mUndo")->trigger();
    check("erase undone");
    Action("mUndo")->trigger();
    check("thin line undone");
    Action("mRedo")->trigger();
    check("thin line redone");
    Action("mRedo")->trigger();
    check("erase redone");
    for (int i = 0; i < 3; ++i) Action("mUndo")->trigger();
    check("three undone");
    StraightLine({5, 5}, {395, 295}, 30);
    check("wide line after undos");
    Controls().ToolButtons[2]->setChecked(true);
    Drag({{300, 70}, {250, 60}, {200, 40}});
    check("erased wide and crossing");
    Action("mUndo")->trigger();
    check("undone again");
}

// Undone, a line of a pen new to the table leaves its style's width behind in the step: the part
// drawn again must reach as far as that width, not the table's width of nothing.
TEST_F(DisplayPicture, UndoingALineOfANewWidePenClearsAllOfIt) {
    StraightLine({20, 150}, {380, 150}, 1);
    StraightLine({200, 20}, {200, 280}, 12);
    ASSERT_EQ(StyleTop, 1);
    Action("mUndo")->trigger();
    ASSERT_EQ(StyleWidth[1], 0);
    EXPECT_TRUE(Shown() == FreshRender());
    Action("mRedo")->trigger();
    EXPECT_TRUE(Shown() == FreshRender());
}

// At any device pixel ratio the canvas shows exactly the movie drawn at that ratio, and the
// kept pictures (the overlay, the palette strip) have the screen's own pixels; the stroke's
// geometry is in the widget's pixels whatever the ratio.
TEST_F(DisplayPicture, ScreensOfAnyDensityShowTheMovieAtTheirOwnPixels) {
    const double ratio = Controls().Display->devicePixelRatioF();
    StraightLine({50, 60}, {350, 240}, 7);
    EXPECT_EQ(Segments[1].X, 50 * 20);
    EXPECT_EQ(Segments[1].Y, 60 * 20);
    const QImage shown = Shown();
    const QImage expected = FreshRender();
    EXPECT_EQ(shown.size(), QSize(qRound(400 * ratio), qRound(300 * ratio)));
    EXPECT_TRUE(shown == expected);
    const QSize overlay = Controls().Overlay->contentsRect().size();
    EXPECT_EQ(Controls().Overlay->Image().size(),
              QSize(qRound(overlay.width() * ratio), qRound(overlay.height() * ratio)));
    EXPECT_EQ(Controls().Swatches->Image().devicePixelRatio(), ratio);
}

}  // namespace
}  // namespace nubiro
