// Drawing on an enlarged or reduced canvas: strokes land at the canvas point under the pointer,
// as finely as the zoom lets the pointer tell points apart, the eraser reaches as far in canvas
// terms, and the display shows the movie drawn afresh at the zoom, as nfla renders it.
#include <QComboBox>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <cmath>
#include <filesystem>

#include "document/rounding.h"
#include "ui/fla.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

class ZoomDrawing : public WindowTest {
  protected:
    // A point of the frame in sight, at the given distance from the viewport's top-left corner.
    QPoint InSight(QPoint offset) const { return Controls().Display->Part().topLeft() + offset; }

    void Tool(int tool) { Controls().ToolButtons[tool]->setChecked(true); }

    // The part in sight of what the frame shows, in device pixels.
    QImage SeenPart() const {
        const double ratio = Controls().Canvas->devicePixelRatioF();
        const QRect part = Controls().Display->Part();
        return Seen().copy(
            QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio).toAlignedRect());
    }
};

// The twips of a frame position at a zoom: the canvas point under the pointer, to the twip.
std::int32_t TwipsAt(int framePixel, int percent) {
    return RoundHalfEven(20.0 * framePixel * 100 / percent);
}

TEST_F(ZoomDrawing, AStrokeLandsAtTheCanvasPointUnderThePointer) {
    struct Case {
        int percent;
        QPoint from, to;  // from the viewport's top-left corner
    };
    const std::vector<Case> cases = {
        {100, {37, 23}, {123, 91}}, {200, {37, 23}, {123, 91}}, {400, {37, 23}, {123, 91}},
        {400, {38, 21}, {39, 22}},  {800, {37, 23}, {123, 91}}, {50, {37, 23}, {123, 91}},
        {25, {37, 23}, {70, 41}},
    };
    Tool(1);
    for (const Case& c : cases) {
        ZoomTo(c.percent);
        const QPoint from = InSight(c.from);
        const QPoint to = InSight(c.to);
        const std::int32_t first = SegmentCount;
        Drag({from, to});
        ASSERT_EQ(SegmentCount, first + 1) << c.percent;
        const Segment& s = Segments[first];
        EXPECT_EQ(s.X, TwipsAt(from.x(), c.percent)) << c.percent;
        EXPECT_EQ(s.Y, TwipsAt(from.y(), c.percent)) << c.percent;
        EXPECT_EQ(s.X + s.DX, TwipsAt(to.x(), c.percent)) << c.percent;
        EXPECT_EQ(s.Y + s.DY, TwipsAt(to.y(), c.percent)) << c.percent;
    }
    // At 400 % the pointer tells quarter pixels apart; the pen keeps its width in canvas pixels.
    EXPECT_EQ(Segments[4].DX, 5);
    EXPECT_EQ(StyleWidth[CurrentStyle - 1], 1);
}

// The view keeps its zoom while a stroke is under way; the menu must not tick the level chosen.
TEST_F(ZoomDrawing, ALevelChosenWhileAStrokeIsUnderWayIsRefusedAndLeftUnticked) {
    Tool(0);
    const QSize canvas = Controls().Canvas->size();
    Press(InSight({40, 40}));
    MoveTo(InSight({60, 50}));
    ASSERT_TRUE(Drawing());
    ZoomTo(200);
    EXPECT_EQ(ZoomPercent(), 100);
    EXPECT_EQ(Controls().Canvas->size(), canvas);
    Release(InSight({80, 60}));
    EXPECT_GT(SegmentCount, 1);
    ZoomTo(200);
    EXPECT_EQ(ZoomPercent(), 200);
    EXPECT_EQ(Controls().Canvas->size(), canvas * 2);
}

TEST_F(ZoomDrawing, TheEraserReachesTenCanvasPixelsAtTwoHundredPercent) {
    Controls().WidthList->setCurrentIndex(11);  // 12 pixels
    Tool(1);
    Drag({{100, 100}, {300, 100}});  // at 100 %: the line's lower edge at y = 106
    ASSERT_EQ(SegmentCount, 2);
    ZoomTo(200);
    Tool(2);
    struct Case {
        int frameY;  // the pointer, in the frame's pixels at 200 %
        bool hits;
    };
    // 212 is canvas row 106, the line's edge; 213 is half a canvas pixel beyond it. Above, the
    // square's bottom reaches 10 canvas pixels down: from 168 to 94, the upper edge.
    for (const Case c : {Case{213, false}, Case{212, true}, Case{167, false}, Case{168, true}}) {
        Erased.fill(false);
        const QPoint at(400, c.frameY);  // canvas x 200, over the middle of the line
        Press(at);
        MoveTo(at + QPoint(1, 0));
        Release(at + QPoint(1, 0));
        EXPECT_EQ(Erased[1], c.hits) << c.frameY;
    }
}

// The display at 200 % on a screen of ratio r is the movie as nfla draws it at scale 2 r.
TEST_F(ZoomDrawing, TheCanvasAtTwoHundredPercentIsNflasRenderAtScaleTwo) {
    Controls().WidthList->setCurrentIndex(4);
    Tool(0);
    Controls().RoughnessList->setCurrentIndex(0);
    Drag({{40, 50}, {120, 80}, {200, 60}, {260, 200}});
    Tool(1);
    Controls().WidthList->setCurrentIndex(0);
    Drag({{10, 290}, {390, 10}});
    ZoomTo(200);
    SettleDisplays();
    const double ratio = Controls().Display->devicePixelRatioF();
    const auto nfla = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "nfla";
    const QString png = QString::fromStdString((folder.path() / "render.png").string());
    QProcess render;
    render.start(QString::fromStdString(nfla.string()),
                 {QStringLiteral("render"), QString::fromStdString(MovieFilePath().string()), png,
                  QStringLiteral("--scale"), QString::number(2 * ratio)});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage whole = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(whole.size(), QSize(qRound(800 * ratio), qRound(600 * ratio)));
    const QRect part = Controls().Display->Part();
    const QImage shown = Controls().Display->Picture().convertToFormat(QImage::Format_RGB32);
    const QImage expected = whole.copy(
        QRect(QPoint(qRound(part.left() * ratio), qRound(part.top() * ratio)), shown.size()));
    // The part is drawn with the view's offset in its strokes' coordinates, whose rounding can
    // move an edge pixel by one level of 255.
    EXPECT_LE(MostApart(shown, expected), 1);
    EXPECT_EQ(shown.size(), QSize(qRound(part.width() * ratio), qRound(part.height() * ratio)));
    // Scrolled elsewhere, the part in sight is drawn anew from the same movie.
    Controls().HorizontalBar->setValue(Controls().HorizontalBar->value() + 150);
    SettleDisplays();
    const QRect moved = Controls().Display->Part();
    ASSERT_NE(moved, part);
    EXPECT_LE(MostApart(Controls().Display->Picture().convertToFormat(QImage::Format_RGB32),
                        whole.copy(
                            QRect(QPoint(qRound(moved.left() * ratio), qRound(moved.top() * ratio)),
                                  Controls().Display->Picture().size()))),
              1);
}

// Enlarged, the line drawn with the button held is the display's line after the release.
TEST_F(ZoomDrawing, TheLineBeforeTheReleaseIsTheDisplaysAfterItAtFourHundredPercent) {
    ZoomTo(400);
    Controls().WidthList->setCurrentIndex(4);
    Controls().RoughnessList->setCurrentIndex(0);
    form->SetPenColor(0x2080C0);
    Tool(0);
    const std::vector<QPoint> points = {InSight({30, 30}), InSight({90, 70}), InSight({150, 65}),
                                        InSight({155, 200}), InSight({60, 230})};
    Press(points.front());
    for (const QPoint& point : points) MoveTo(point);
    const QImage before = SeenPart();
    Release(points.back());
    ASSERT_FALSE(Drawing());
    const QImage after = SeenPart();
    ASSERT_EQ(before.size(), after.size());
    EXPECT_LE(MostApart(before, after), 2);

    // And the rubber band of a straight line, in a pen of its own: a line of the same pen that
    // crosses one already drawn is one shape with it in the movie, lighter where they cross.
    Tool(1);
    form->SetPenColor(0x00A000);
    Press(InSight({20, 240}));
    MoveTo(InSight({300, 20}));
    const QImage banded = SeenPart();
    Release(InSight({300, 20}));
    EXPECT_LE(MostApart(banded, SeenPart()), 2);
}

}  // namespace
}  // namespace nubiro::testing
