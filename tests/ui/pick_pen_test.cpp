// Taking the pen of a line already drawn: Alt+click or the key I takes the width and colour of
// the line the display shows under the pointer, without a step and without changing a line.
#include <QComboBox>
#include <QStatusBar>

#include "document/document.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

class PickPen : public WindowTest {
  protected:
    QComboBox* Width() const { return Named<QComboBox>(QStringLiteral("太さ")); }
    QComboBox* Channel(const char* name) const { return Named<QComboBox>(QString::fromUtf8(name)); }

    void ChooseTool(const char* caption) {
        QWidget* tool = Named<QWidget>(QString::fromUtf8(caption));
        QTest::mouseClick(Window(), Qt::LeftButton, {},
                          tool->mapTo(form.get(), QPoint(6, tool->height() / 2)));
    }

    void ClickSwatch(int swatch) {
        QWidget* strip = Named<QWidget>(QStringLiteral("色見本"));
        Click(strip, strip->contentsRect().topLeft() + QPoint(15 * swatch + 7, 5));
    }

    void Line(int width, QPoint from, QPoint to) {
        Width()->setCurrentIndex(width - 1);
        Drag({from, to});
    }

    void AltClick(QPoint canvas) {
        QTest::mouseClick(Window(), Qt::LeftButton, Qt::AltModifier, OnCanvas(canvas));
    }

    // A black line of width 1 across, a red one of width 4 down through it, then a black one of
    // width 1 down through both: it was drawn last, but its style comes first, so the display
    // shows the red line over it.
    void DrawCrossing() {
        ChooseTool("直線");
        Line(1, {50, 100}, {250, 100});
        ClickSwatch(3);  // red
        Line(4, {150, 50}, {150, 150});
        ClickSwatch(0);  // black
        Line(1, {150, 60}, {150, 140});
    }

    QString Status() const { return form->statusBar()->currentMessage(); }
};

TEST_F(PickPen, AltClickTakesThePenOfTheLineOnTop) {
    DrawCrossing();
    const std::int32_t segments = SegmentCount;
    const int steps = form->History().UndoCount();
    AltClick({150, 100});
    EXPECT_EQ(Width()->currentIndex() + 1, 4);
    EXPECT_EQ(PaletteIndex, 3);
    EXPECT_EQ(PenColor(), 255);
    EXPECT_FALSE(Drawing());

    AltClick({60, 100});
    EXPECT_EQ(Width()->currentIndex() + 1, 1);
    EXPECT_EQ(PaletteIndex, 0);
    EXPECT_EQ(SegmentCount, segments);
    EXPECT_EQ(form->History().UndoCount(), steps);
}

TEST_F(PickPen, TheKeyTakesThePenUnderThePointer) {
    DrawCrossing();
    PointerTo({150, 120});
    QTest::keyClick(Window(), Qt::Key_I);
    EXPECT_EQ(Width()->currentIndex() + 1, 4);
    EXPECT_EQ(PaletteIndex, 3);
}

TEST_F(PickPen, OnWhiteNothingChangesAndTheStatusBarSaysSo) {
    DrawCrossing();
    ClickSwatch(5);
    Width()->setCurrentIndex(6);
    const bool modified = Modified;
    AltClick({300, 250});
    EXPECT_EQ(Width()->currentIndex(), 6);
    EXPECT_EQ(PaletteIndex, 5);
    EXPECT_EQ(Modified, modified);
    EXPECT_EQ(Status(), QStringLiteral("ここには線がありません。ペンはそのままです。"));
}

// The swatch the line was drawn with has been changed since: the selected swatch takes the
// colour, and its lists show it.
TEST_F(PickPen, AColourNoSwatchHasGoesToTheSelectedSwatch) {
    ClickSwatch(5);
    Channel("R")->setCurrentIndex(18);
    Channel("G")->setCurrentIndex(52);
    Channel("B")->setCurrentIndex(86);
    ChooseTool("直線");
    Line(3, {40, 40}, {140, 40});
    Channel("R")->setCurrentIndex(0);
    ClickSwatch(2);
    const Rgb swatch5 = Palette[5];
    AltClick({90, 40});
    EXPECT_EQ(PaletteIndex, 2);
    EXPECT_EQ(RgbValue(Palette[2]), RgbValue({18, 52, 86}));
    EXPECT_EQ(PenColor(), RgbValue({18, 52, 86}));
    EXPECT_EQ(Channel("G")->currentText(), QStringLiteral("52"));
    EXPECT_EQ(Palette[5], swatch5);
    EXPECT_EQ(Width()->currentIndex() + 1, 3);
}

}  // namespace
}  // namespace nubiro::testing
