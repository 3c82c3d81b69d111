// Strokes drawn with the pointer on the real window: the overlay cycle, the three tools, and
// what the finished stroke leaves in the document and in rec.swf.
#include <QComboBox>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <array>
#include <filesystem>
#include <vector>

#include "document/stroke.h"
#include "support/fresh_program.h"
#include "support/movie_samples.h"
#include "swf/movie_writer.h"
#include "ui/fla.h"
#include "ui/line_shape.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

// A segment as X, Y, DX, DY, Style.
using SegmentRow = std::array<std::int32_t, 5>;

std::vector<SegmentRow> LiveSegments() {
    std::vector<SegmentRow> rows;
    for (std::int32_t k = 1; k < SegmentCount; ++k) {
        const Segment& s = Segments[k];
        rows.push_back({s.X, s.Y, s.DX, s.DY, s.Style});
    }
    return rows;
}

class Stroke : public WindowTest {
  protected:
    void Choose(int tool) { QTest::mouseClick(Window(), Qt::LeftButton, {}, ToolPoint(tool)); }

    QPoint ToolPoint(int tool) const {
        QRadioButton* option = Controls().ToolButtons[tool];
        return option->mapTo(form.get(), QPoint(6, option->height() / 2));
    }

    void ExpectIdle() {
        EXPECT_TRUE(SeenIsTheDisplayAlone());
        EXPECT_FALSE(Controls().Band->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), Controls().FocusSink);
    }
};

TEST_F(Stroke, FreehandWithRoughnessZeroRecordsEveryMoveAfterTheFirst) {
    Controls().RoughnessList->setCurrentIndex(0);
    Press({10, 10});
    EXPECT_TRUE(Drawing());
    EXPECT_TRUE(Modified);
    MoveTo({12, 10});  // the program's first move only starts the count
    MoveTo({14, 12});
    MoveTo({20, 20});
    Release({25, 20});

    const std::vector<SegmentRow> expected = {
        {200, 200, 80, 40, 1}, {280, 240, 120, 160, 1}, {400, 400, 100, 0, 1}};
    EXPECT_EQ(LiveSegments(), expected);
    EXPECT_EQ(OwnerMap[10][10], 1);
    EXPECT_EQ(OwnerMap[14][12], 2);
    EXPECT_EQ(OwnerMap[24][20], 3);
    EXPECT_EQ(OwnerMap[25][20], 0);
    EXPECT_EQ(RecSwf(), MovieOfDocument());
    EXPECT_EQ(Controls().Display->Movie().toStdString(), MovieFilePath().string());
    ExpectIdle();
}

TEST_F(Stroke, FreehandDrawsOnTheOverlayWhileTheButtonIsHeld) {
    Controls().RoughnessList->setCurrentIndex(0);
    Controls().WidthList->setCurrentIndex(2);  // 3 pixels
    Press({100, 100});
    EXPECT_EQ(Seen().pixelColor(100, 100), QColor(Qt::black));
    MoveTo({110, 100});
    MoveTo({140, 100});
    // Rows 99 and 100 lie wholly inside the line, 98 and 101 half: smooth edges, as the movie's.
    EXPECT_EQ(Seen().pixelColor(125, 100), QColor(Qt::black));
    EXPECT_NEAR(Seen().pixelColor(125, 101).lightness(), 127, 2);
    Release({140, 100});
    EXPECT_EQ(StyleTop, 1);
    EXPECT_EQ(StyleWidth[1], 3);
    EXPECT_EQ(Segments[1].Style, 2);
}

TEST_F(Stroke, AStraightLineGivesOneSegmentAndTheMovieOfIt) {
    Choose(1);
    ASSERT_TRUE(Controls().ToolButtons[1]->isChecked());
    Press({100, 100});
    EXPECT_TRUE(Controls().Band->isVisible());
    EXPECT_EQ(Controls().Band->End1(), QPoint(100, 100));
    MoveTo({120, 90});
    MoveTo({150, 80});
    EXPECT_EQ(Controls().Band->End2(), QPoint(150, 80));
    Release({150, 80});

    EXPECT_EQ(LiveSegments(), std::vector<SegmentRow>({{2000, 2000, 1000, -400, 1}}));
    EXPECT_EQ(RecSwf(), Hex(OneSegmentMovie));  // pixel (100, 100) to (150, 80)
    ExpectIdle();
}

TEST_F(Stroke, TheEraserHidesTheLinesItsSquareMeetsWhoeverOwnsThePixels) {
    Choose(1);
    Drag({{100, 100}, {150, 80}});
    Drag({{101, 90}, {101, 110}});  // crosses the first line at pixel (101, 100)
    ASSERT_EQ(SegmentCount, 3);
    ASSERT_EQ(OwnerMap[101][100], 2);

    Choose(2);
    Press({101, 95});    // the press itself erases nothing
    MoveTo({101, 101});  // the square (101, 101)..(111, 111) meets only the second line
    Release({101, 101});

    EXPECT_FALSE(Erased[1]);
    EXPECT_TRUE(Erased[2]);
    EXPECT_EQ(SegmentCount, 3);
    EXPECT_EQ(RecSwf(), Hex(OneSegmentMovie));  // pixel (100, 100) to (150, 80)

    Press({101, 95});
    MoveTo({102, 95});  // over the crossing: the first line too, though it owns no pixel there
    Release({102, 95});
    EXPECT_TRUE(Erased[1]);
}

// The stroke follows the button, not the pointer's place: a release anywhere ends it, and moves
// without the button held draw nothing.
TEST_F(Stroke, AReleaseOffTheCanvasEndsTheStrokeAndMovesWithoutTheButtonDrawNothing) {
    Choose(1);
    Press({50, 50});
    MoveTo({80, 70});
    Release({-5, 60});  // left of the canvas: the line ends at its last point on it
    EXPECT_FALSE(Drawing());
    EXPECT_EQ(LiveSegments(), std::vector<SegmentRow>({{1000, 1000, 600, 400, 1}}));
    MoveTo({120, 90});  // no button held
    EXPECT_FALSE(Drawing());
    EXPECT_FALSE(Controls().Band->isVisible());
    EXPECT_EQ(SegmentCount, 2);
    ExpectIdle();
}

TEST_F(Stroke, AReleaseAboveOrBeyondTheCanvasEndsTheStroke) {
    const std::vector<std::pair<QPoint, SegmentRow>> cases = {
        {{60, -1}, {1000, 1000, 200, 200, 1}},      // above: at the last point on the canvas
        {{500, 120}, {1000, 1000, 9000, 1400, 1}},  // right of it: there
    };
    Choose(1);
    for (const auto& [release, segment] : cases) {
        SegmentCount = 1;
        Press({50, 50});
        MoveTo({60, 60});
        Release(release);
        EXPECT_FALSE(Drawing());
        EXPECT_EQ(LiveSegments(), std::vector<SegmentRow>({segment}));
    }
}

TEST_F(Stroke, OnlyTheLeftButtonDraws) {
    Press({50, 50}, Qt::RightButton);
    EXPECT_FALSE(Drawing());
    Release({50, 50}, Qt::RightButton);
    Press({60, 60});
    Press({60, 60}, Qt::RightButton);
    Release({60, 60}, Qt::RightButton);  // the left button is still held
    EXPECT_TRUE(Drawing());
    Release({60, 60});
    EXPECT_FALSE(Drawing());
}

TEST_F(Stroke, TabbingOntoTheDisplayStartsNoStroke) {
    PointerTo({30, 40});
    const std::vector<QWidget*> expected = {Controls().VerticalBar, Controls().HorizontalBar,
                                            Controls().ToolButtons[0], Controls().Display};
    for (QWidget* next : expected) {
        QTest::keyClick(Window(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    EXPECT_FALSE(Drawing());
    EXPECT_FALSE(Modified);
    MoveTo({70, 40});
    Press({70, 40});
    Release({70, 40});
    EXPECT_EQ(SegmentCount, 1) << "the click is a stroke of its own, joined to nothing";
}

TEST_F(Stroke, AClickWithoutMovementAddsNothingButRebuildsAndCountsAsAChange) {
    form->SelectSwatch(3 * 15);  // red
    Press({40, 40});
    Release({40, 40});
    EXPECT_EQ(SegmentCount, 1);
    EXPECT_TRUE(Modified);
    EXPECT_EQ(StyleTop, 1);
    EXPECT_EQ(StyleColor[1], 255);
    EXPECT_EQ(RecSwf(), MovieOfDocument());
}

// A window over the canvas (here a tooltip-like one) is never taken into the stroke's picture:
// the frame shows the display's own picture under the overlay.
TEST_F(Stroke, TheOverlayShowsTheDisplayAndNothingOfOtherWindows) {
    Choose(1);
    Drag({{100, 100}, {150, 80}});
    QWidget cover(nullptr, Qt::ToolTip);
    cover.setAutoFillBackground(true);
    cover.setPalette(QPalette(Qt::red));
    cover.setGeometry(QRect(Controls().Canvas->mapToGlobal(QPoint(90, 70)), QSize(100, 50)));
    cover.show();
    QApplication::processEvents();
    Choose(2);
    Press({300, 200});
    const QImage shown = Controls()
                             .Canvas->grab(QRect(0, 0, 400, 300))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown == Controls().Display->Picture().convertToFormat(QImage::Format_RGB32));
    Release({300, 200});
}

TEST_F(Stroke, AStrokeLongerThanThePointTableGoesOnUnbroken) {
    Controls().RoughnessList->setCurrentIndex(0);
    Press({0, 0});
    for (int i = 1; i <= 1500; ++i) MoveTo({i % 200, i / 10});
    Release({0, 150});
    // The program's first move starts the thinning count; every later move is a point.
    EXPECT_EQ(SegmentCount - 1, 1499 + 1);
    for (std::int32_t k = 1; k + 1 < SegmentCount; ++k) {
        ASSERT_EQ(Segments[k].X + Segments[k].DX, Segments[k + 1].X) << k;
        ASSERT_EQ(Segments[k].Y + Segments[k].DY, Segments[k + 1].Y) << k;
    }
}

TEST_F(Stroke, AFullSegmentTableSaysSoAndKeepsTheDrawing) {
    Choose(1);
    SegmentCount = MaxSegmentIndex + 1;
    Drag({{10, 10}, {20, 20}});
    EXPECT_EQ(SegmentCount, MaxSegmentIndex + 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("これ以上描けません")));
    ExpectIdle();
}

TEST_F(Stroke, AFullStyleTableSaysSoAndAddsNoSegment) {
    StyleTop = MaxStyleIndex;
    for (std::int32_t i = 0; i <= MaxStyleIndex; ++i) StyleWidth[i] = 12;
    Drag({{10, 10}, {20, 20}, {30, 10}});
    EXPECT_EQ(SegmentCount, 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("線の種類")));
}

TEST_F(Stroke, AMovieThatCannotBeWrittenIsReported) {
    AppFolder = folder.path() / "missing";
    Drag({{10, 10}, {20, 20}});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("rec.swf")));
    EXPECT_EQ(Controls().Display->Movie(), QStringLiteral(" "));
    ExpectIdle();
}

TEST_F(Stroke, TheDisplayGainingTheFocusDuringAStrokeChangesNothing) {
    Choose(1);
    Press({10, 10});
    Controls().FocusSink->setFocus();
    Controls().Display->setFocus();  // as when the window becomes active again
    EXPECT_EQ(StrokePoints[0].X, 10);
    MoveTo({60, 40});
    Release({60, 40});
    EXPECT_EQ(LiveSegments(), std::vector<SegmentRow>({{200, 200, 1000, 600, 1}}));
}
}  // namespace
}  // namespace nubiro::testing
