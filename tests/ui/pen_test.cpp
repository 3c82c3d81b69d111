// The palette strip, the red, green and blue lists and the pen they make.
#include <QComboBox>
#include <QLineEdit>

#include "window_fixture.h"

namespace nubiro::testing {
namespace {

// The helpers drive the strip and the lists by mouse and keyboard, and the tests compare what this
// leaves in Palette, PaletteIndex and PenColor().
class Pen : public WindowTest {
  protected:
    // A click at x pixels into the strip's inside.
    void ClickStrip(int x) {
        Click(Controls().Swatches, Controls().Swatches->contentsRect().topLeft() + QPoint(x, 5));
    }

    // Selects the old text first so that the typed one replaces it. Nothing is confirmed here: the
    // caller sends Return or moves the focus away.
    void TypeInto(QComboBox* list, const QString& text) {
        list->setFocus();
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), text);
    }

    std::array<QString, 3> ListTexts() const {
        return {Controls().ColourLists[0]->currentText(), Controls().ColourLists[1]->currentText(),
                Controls().ColourLists[2]->currentText()};
    }
};

TEST_F(Pen, AClickOnTheStripSelectsTheSwatchUnderIt) {
    // Swatches are 15 pixels wide, so the pairs sit on their edges: 14 / 15 gives 0, 15 / 15 gives
    // 1, 44 / 15 gives 2 and 314 / 15 gives 20.
    const std::vector<std::pair<int, int>> cases = {{0, 0},  {14, 0},   {15, 1},   {44, 2},
                                                    {45, 3}, {299, 19}, {300, 20}, {314, 20}};
    for (const auto& [x, swatch] : cases) {
        ClickStrip(x);
        EXPECT_EQ(PaletteIndex, swatch) << "x = " << x;
    }
}

TEST_F(Pen, ASwatchBecomesThePenAndTheListsShowItWithoutWritingIt) {
    ClickStrip(2 * 15 + 7);
    EXPECT_EQ(PenColor(), RgbValue({198, 195, 198}));
    EXPECT_EQ(ListTexts(), (std::array<QString, 3>{"198", "195", "198"}));
    // Showing a swatch changes the lists too. Were that taken for a choice, a swatch would be
    // written, so the new one and swatch 0 are both checked.
    EXPECT_EQ(RgbValue(Palette[2]), RgbValue({198, 195, 198}));
    EXPECT_EQ(RgbValue(Palette[0]), 0);
    EXPECT_FALSE(Modified);
}

TEST_F(Pen, ChoosingInAListRecoloursTheSwatchAndThePen) {
    ClickStrip(3 * 15);  // red
    Controls().ColourLists[1]->setFocus();
    QTest::keyClick(Controls().ColourLists[1], Qt::Key_Down);  // green 0 → 1
    EXPECT_EQ(RgbValue(Palette[3]), RgbValue({255, 1, 0}));
    EXPECT_EQ(PenColor(), RgbValue({255, 1, 0}));
    EXPECT_EQ(Controls().Swatches->Image().pixelColor(3 * 15 + 7, 7), QColor(255, 1, 0));
    EXPECT_FALSE(Modified);
}

TEST_F(Pen, ATypedOverListKeepsItsChannel) {
    ClickStrip(3 * 15);
    TypeInto(Controls().ColourLists[0], QStringLiteral("abc"));
    // Moving the focus leaves "abc" behind in the red list. The key then recolours the swatch from
    // blue 0 to 1, and red must still count as 255.
    Controls().ColourLists[2]->setFocus();
    QTest::keyClick(Controls().ColourLists[2], Qt::Key_Down);
    EXPECT_EQ(RgbValue(Palette[3]), RgbValue({255, 0, 1}));
}

TEST_F(Pen, ATypedNumberConfirmedWithEnterIsChosen) {
    ClickStrip(0);
    TypeInto(Controls().ColourLists[2], QStringLiteral("128"));
    QTest::keyClick(Controls().ColourLists[2]->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(RgbValue(Palette[0]), RgbValue({0, 0, 128}));
}

TEST_F(Pen, ATypedRoughnessRecordsEveryMove) {
    TypeInto(Controls().RoughnessList,
             QStringLiteral("7"));  // not an entry's text, which ends in a blank
    EXPECT_EQ(Roughness(), -1);
}

TEST_F(Pen, ASwatchRightOfTheStripIsAnEntryOfItsOwn) {
    // 316 / 15 is 21, one past the last swatch clicked on the strip.
    form->SelectSwatch(316);
    EXPECT_EQ(PaletteIndex, 21);
    EXPECT_EQ(PenColor(), 0);
    Controls().ColourLists[0]->setCurrentIndex(9);
    EXPECT_EQ(Palette[21].R, 9);
}

TEST_F(Pen, ClearRestoresThePaletteWithoutTheListsWritingIt) {
    ClickStrip(1 * 15);
    Controls().ColourLists[0]->setCurrentIndex(7);
    Controls().WidthList->setCurrentIndex(4);
    Action("mClear")->trigger();
    // Swatch 1 was selected with red 7. If setting the lists back to 0 wrote to it, it would end
    // up black instead of white.
    EXPECT_EQ(RgbValue(Palette[1]), RgbValue({255, 255, 255}));
    EXPECT_EQ(RgbValue(Palette[0]), 0);
    EXPECT_EQ(ListTexts(), (std::array<QString, 3>{"0", "0", "0"}));
    EXPECT_EQ(PenWidth(), 1);
    EXPECT_EQ(PenColor(), 0);
    EXPECT_EQ(PaletteIndex, 0);
}

}  // namespace
}  // namespace nubiro::testing
