// What the top row shows: labels that fit their captions, the strip's sunken frame, the mark on
// the selected swatch, presses on the strip's border, and colour lists after typing.
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "window_fixture.h"

namespace nubiro::testing {
namespace {

class TopRow : public WindowTest {
  protected:
    void PressStrip(QPoint at) {
        QTest::mousePress(Window(), Qt::LeftButton, {}, Controls().Swatches->mapTo(form.get(), at));
        QTest::mouseRelease(Window(), Qt::LeftButton, {},
                            Controls().Swatches->mapTo(form.get(), at));
    }

    // The strip as the screen shows it, in its own pixels (frame included).
    QImage StripOnScreen() const { return Controls().Swatches->grab().toImage(); }
};

// The labels of the top row show their whole caption beside their lists, and the tools their
// whole caption beside the button's circle.
void ExpectTopRowHoldsItsCaptions(const Form1& form) {
    const std::vector<QLabel*> labels = {
        ControlsOf(form).ColourLabels[0], ControlsOf(form).ColourLabels[1],
        ControlsOf(form).ColourLabels[2], ControlsOf(form).WidthLabel,
        ControlsOf(form).RoughnessLabel};
    for (QLabel* label : labels) {
        const QFontMetrics metrics(label->font());
        const QRect inside = label->contentsRect();
        const QRect ink = metrics.boundingRect(inside, Qt::AlignLeft | Qt::AlignTop, label->text());
        const std::string name = label->text().toStdString();
        EXPECT_GE(inside.height(), metrics.height()) << name;
        EXPECT_GE(inside.width(), metrics.horizontalAdvance(label->text())) << name;
        EXPECT_TRUE(inside.contains(ink)) << name;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LT(ControlsOf(form).ColourLabels[i]->geometry().right(),
                  ControlsOf(form).ColourLists[i]->x())
            << i;
    }
    EXPECT_LT(ControlsOf(form).WidthLabel->geometry().right(), ControlsOf(form).WidthList->x());
    EXPECT_LT(ControlsOf(form).RoughnessLabel->geometry().right(),
              ControlsOf(form).RoughnessList->x());
    for (const QRadioButton* tool : ControlsOf(form).ToolButtons) {
        EXPECT_GE(tool->width(), tool->sizeHint().width()) << tool->text().toStdString();
        EXPECT_LE(tool->geometry().right(), ControlsOf(form).ToolFrame->contentsRect().right())
            << tool->text().toStdString();
    }
}

// Run also at QT_SCALE_FACTOR 1.5 and 2 (tests/CMakeLists.txt).
TEST_F(TopRow, LabelsHoldTheirWholeCaption) { ExpectTopRowHoldsItsCaptions(*form); }

using TopRowInEnglish = EnglishWindowTest;

TEST_F(TopRowInEnglish, LabelsHoldTheirWholeCaption) {
    ASSERT_EQ(Controls().WidthLabel->text(), QStringLiteral("Size"));
    ExpectTopRowHoldsItsCaptions(*form);
}

// The two sunken pictures have the same frame: the strip's swatches stay inside it.
TEST_F(TopRow, TheStripShowsTheSameSunkenFrameAsThePreview) {
    const QImage strip = StripOnScreen();
    const QImage preview = Controls().PenColour->grab().toImage();
    const int frame = Controls().Swatches->frameWidth();
    ASSERT_EQ(frame, 2);
    ASSERT_EQ(Controls().PenColour->frameWidth(), frame);
    const int previewRight = preview.width() - 1;
    const int stripRight = strip.width() - 1;
    for (int d = 0; d < frame; ++d) {
        // Top and left edges in the first row and column past the corner, right and bottom
        // edges likewise.
        EXPECT_EQ(strip.pixelColor(frame + 3, d), preview.pixelColor(frame + 3, d)) << d;
        EXPECT_EQ(strip.pixelColor(d, frame + 3), preview.pixelColor(d, frame + 3)) << d;
        EXPECT_EQ(strip.pixelColor(stripRight - d, frame + 3),
                  preview.pixelColor(previewRight - d, frame + 3))
            << d;
        EXPECT_EQ(strip.pixelColor(frame + 3, strip.height() - 1 - d),
                  preview.pixelColor(frame + 3, preview.height() - 1 - d))
            << d;
    }
    // The frame is not the colour of the swatches under it (white swatch 1, black the others).
    EXPECT_NE(strip.pixelColor(frame + 20, 0), QColor(Qt::white));
    EXPECT_NE(strip.pixelColor(stripRight, frame + 3), QColor(Qt::black));
    EXPECT_NE(strip.pixelColor(frame + 20, 0), strip.pixelColor(frame + 20, strip.height() - 1));
}

TEST_F(TopRow, APressOnTheStripsBorderSelectsNothing) {
    PressStrip(Controls().Swatches->contentsRect().topLeft() + QPoint(2 * 15, 5));
    ASSERT_EQ(PaletteIndex, 2);
    const QRect strip = Controls().Swatches->rect();
    const QRect inside = Controls().Swatches->contentsRect();
    const std::vector<QPoint> border = {
        {strip.right(), 5},
        {inside.right() + 1, 5},
        {strip.left(), 5},
        {inside.left() + 40, 0},
        {inside.left() + 40, strip.bottom()},
        {strip.right(), strip.bottom()},
    };
    for (const QPoint& at : border) {
        PressStrip(at);
        EXPECT_EQ(PaletteIndex, 2) << at.x() << ", " << at.y();
    }
    EXPECT_EQ(PenColor(), RgbValue(Palette[2]));
    PressStrip(inside.topLeft() + QPoint(314, 13));
    EXPECT_EQ(PaletteIndex, 20);
}

TEST_F(TopRow, TheSelectedSwatchIsFramed) {
    const QPoint inside = Controls().Swatches->contentsRect().topLeft();
    // Black at the cell's edge and white just inside on swatch i; the swatch colour elsewhere.
    auto expectMarkOn = [&](int swatch) {
        const QImage strip = StripOnScreen();
        for (int i = 0; i < ShownSwatches; ++i) {
            const QColor fill = ColorOf(RgbValue(Palette[i]));
            const QPoint left = inside + QPoint(15 * i, 7);
            const QPoint top = inside + QPoint(15 * i + 7, 0);
            const bool marked = i == swatch;
            EXPECT_EQ(strip.pixelColor(left), marked ? QColor(Qt::black) : fill) << i;
            EXPECT_EQ(strip.pixelColor(top), marked ? QColor(Qt::black) : fill) << i;
            EXPECT_EQ(strip.pixelColor(left + QPoint(1, 0)), marked ? QColor(Qt::white) : fill)
                << i;
            EXPECT_EQ(strip.pixelColor(left + QPoint(14, 0)), marked ? QColor(Qt::black) : fill)
                << i;
            EXPECT_EQ(strip.pixelColor(top + QPoint(0, 13)), marked ? QColor(Qt::black) : fill)
                << i;
            EXPECT_EQ(strip.pixelColor(left + QPoint(7, 0)), fill) << i;  // the middle
        }
    };
    expectMarkOn(0);
    PressStrip(inside + QPoint(3 * 15 + 4, 4));
    expectMarkOn(3);
    Action("mClear")->trigger();
    expectMarkOn(0);
    // The strip's own picture holds only the swatches.
    EXPECT_EQ(Controls().Swatches->Image().pixelColor(0, 7), QColor(Qt::black));
    EXPECT_EQ(Controls().Swatches->Image().pixelColor(15, 7), QColor(Qt::white));
    form->SelectSwatch(316);  // entry 21: not in the strip
    expectMarkOn(-1);
}

TEST_F(TopRow, ATypedOverColourListShowsTheValueInEffectOnceLeft) {
    Click(Controls().Swatches,
          Controls().Swatches->contentsRect().topLeft() + QPoint(3 * 15, 5));  // 255, 0, 0
    for (const char* typed : {"12", "250", ""}) {
        for (QComboBox* list : Controls().ColourLists) {
            list->setFocus();
            list->lineEdit()->selectAll();
            QTest::keyClicks(list->lineEdit(), QString::fromUtf8(typed));
            if (*typed == '\0') QTest::keyClick(list->lineEdit(), Qt::Key_Delete);
            ASSERT_EQ(list->currentText(), QString::fromUtf8(typed));
            Controls().WidthList->setFocus();
        }
        EXPECT_EQ(Controls().ColourLists[0]->currentText(), QStringLiteral("255")) << typed;
        EXPECT_EQ(Controls().ColourLists[1]->currentText(), QStringLiteral("0")) << typed;
        EXPECT_EQ(Controls().ColourLists[2]->currentText(), QStringLiteral("0")) << typed;
        EXPECT_EQ(RgbValue(Palette[3]), RgbValue({255, 0, 0})) << typed;
    }
    // A typed roughness is a setting of its own and stays.
    Controls().RoughnessList->setFocus();
    Controls().RoughnessList->lineEdit()->selectAll();
    QTest::keyClicks(Controls().RoughnessList->lineEdit(), QStringLiteral("7"));
    Controls().WidthList->setFocus();
    EXPECT_EQ(Controls().RoughnessList->currentText(),
              QStringLiteral("7 "));  // completed to the entry's text
}

}  // namespace
}  // namespace nubiro::testing
