// The window right after start-up, its layout rules and its menus.
#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "ui/fla.h"
#include "ui/line_shape.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

using StartUp = WindowTest;

// A blank document is not an empty one: it counts one segment, and style 0 is already filled with
// the pen's width 1 and colour 0. Tests that draw count from there.
TEST_F(StartUp, HoldsABlankDocumentAndTheDefaultPen) {
    EXPECT_EQ(CanvasWidth, 400);
    EXPECT_EQ(CanvasHeight, 300);
    EXPECT_EQ(SegmentCount, 1);
    EXPECT_EQ(StyleTop, 0);
    EXPECT_EQ(StyleWidth[0], 1);
    EXPECT_EQ(StyleColor[0], 0);
    EXPECT_EQ(CurrentStyle, 0);
    EXPECT_FALSE(Modified);

    EXPECT_EQ(PenWidth(), 1);
    EXPECT_EQ(Roughness(), 5);
    EXPECT_EQ(PenColor(), 0);
    EXPECT_TRUE(Controls().ToolButtons[0]->isChecked());
    // A single space, not an empty string, is what the display holds while there is no movie;
    // clearing the document brings it back.
    EXPECT_EQ(Controls().Display->Movie(), QStringLiteral(" "));
    EXPECT_EQ(ShownTitle(), QStringLiteral("ヌビロ式フラッシュ - 無題"));

    EXPECT_EQ(QApplication::focusWidget(), Controls().FocusSink);
    EXPECT_TRUE(SeenIsTheDisplayAlone());
    EXPECT_FALSE(Controls().Band->isVisible());
}

TEST_F(StartUp, PaintsTheDefaultPalette) {
    // Nine colours are listed; the language sets the rest of the array to 0, which is the black
    // expected of the later swatches.
    const std::array<std::int32_t, ShownSwatches> expected = {
        0x000000, 0xFFFFFF, 0xC6C3C6, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF,
    };  // red + 256 × green + 65536 × blue; swatches 9..20 black
    const QImage& strip = Controls().Swatches->Image();
    ASSERT_EQ(strip.size(), QSize(315, 14));
    for (int i = 0; i < ShownSwatches; ++i) {
        EXPECT_EQ(RgbValue(Palette[i]), expected[i]) << "swatch " << i;
        // The first and last pixel column of a swatch, on the strip's bottom row. Swatch 3 covers
        // x from 45 to 59, so checking both ends shows that swatches are 15 pixels wide and touch
        // without a gap, filling 21 × 15 = 315.
        for (int x : {15 * i, 15 * i + 14}) {
            EXPECT_EQ(strip.pixelColor(x, 13), ColorOf(expected[i])) << "swatch " << i;
        }
    }
    for (QComboBox* list : Controls().ColourLists) {
        // One entry for each value of a colour channel, so an entry's index is also its value:
        // index 255 reads "255".
        EXPECT_EQ(list->count(), 256);
        EXPECT_EQ(list->itemText(255), QStringLiteral("255"));
        EXPECT_EQ(list->currentText(), QStringLiteral("0"));
    }
}

TEST_F(StartUp, ListsHoldTheirDesignEntries) {
    ASSERT_EQ(Controls().WidthList->count(), 12);
    // One-digit entries carry a trailing space, which code comparing or parsing the text has to
    // allow for. Here index 0 is width 1, while in the roughness list index 9 is roughness 9.
    EXPECT_EQ(Controls().WidthList->itemText(0), QStringLiteral("1 "));
    EXPECT_EQ(Controls().WidthList->itemText(9), QStringLiteral("10"));
    EXPECT_FALSE(Controls().WidthList->isEditable());
    ASSERT_EQ(Controls().RoughnessList->count(), 10);
    EXPECT_EQ(Controls().RoughnessList->itemText(9), QStringLiteral("9 "));
    EXPECT_TRUE(Controls().RoughnessList->isEditable());
}

TEST_F(StartUp, LaysOutTheDesignAtTheInitialSize) {
    ASSERT_EQ(form->centralWidget()->size(), QSize(600, 460));
    // The viewport starts at (80, 40) and leaves 20 pixels free at the right and bottom: 600 - 80
    // - 20 = 500 and 460 - 40 - 20 = 400. The bars are placed against its lower and right edges.
    EXPECT_EQ(Controls().Viewport->geometry(), QRect(80, 40, 500, 400));
    // Centred in the viewport: 250 - 200 = 50 across and 200 - 150 = 50 down.
    EXPECT_EQ(Controls().Canvas->geometry(), QRect(50, 50, 400, 300));
    EXPECT_EQ(Controls().Display->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(Controls().Overlay->size(), QSize(400, 300));
    EXPECT_EQ(Controls().HorizontalBar->geometry(), QRect(80, 440, 500, 17));
    EXPECT_EQ(Controls().VerticalBar->geometry(), QRect(580, 40, 17, 400));
    // A bar runs from 0 to twice the canvas side, and its middle value, the side itself, goes with
    // the centred canvas.
    EXPECT_EQ(Controls().HorizontalBar->value(), 400);
    EXPECT_EQ(Controls().HorizontalBar->maximum(), 800);
    EXPECT_EQ(Controls().VerticalBar->value(), 300);
    EXPECT_EQ(Controls().VerticalBar->maximum(), 600);
    // The focus rests on this widget when no control needs it. It lies far above the window, out
    // of sight, but must count as visible, because Qt gives no focus to a hidden widget.
    EXPECT_EQ(Controls().FocusSink->geometry(), QRect(96, -1000, 81, 33));
    EXPECT_TRUE(Controls().FocusSink->isVisible());
    // The contents are measured without the frame around them, so they match the strip's image
    // exactly.
    EXPECT_EQ(Controls().Swatches->contentsRect().size(), QSize(315, 14));
    EXPECT_EQ(Controls().ColourLists[2]->geometry(), QRect(558, 0, 40, 20));
    EXPECT_EQ(Controls().ToolButtons[2]->geometry(), QRect(5, 51, 56, 12));
}

TEST_F(StartUp, CaptionsUseAJapaneseFace) {
    const std::vector<QWidget*> captioned = {Controls().WidthLabel, Controls().RoughnessLabel,
                                             Controls().ToolButtons[0], Controls().WidthList,
                                             Controls().ColourLabels[0]};
    for (QWidget* widget : captioned) {
        const QFont font = widget->font();
        // Asks the font for a glyph the captions need instead of a family name, which differs
        // between systems. On failure the family Qt really chose is printed.
        EXPECT_TRUE(QFontMetrics(font).inFontUcs4(U'線')) << QFontInfo(font).family().toStdString();
    }
    EXPECT_TRUE(Controls().WidthLabel->font().bold());
    EXPECT_EQ(Controls().WidthLabel->font().pointSize(), 9);
    EXPECT_FALSE(Controls().ToolButtons[0]->font().bold());
    EXPECT_EQ(Controls().ColourLabels[0]->font().pointSize(), 12);
}

using Layout = WindowTest;

TEST_F(Layout, ScrollingMovesTheFrameAndAResizeCentresItAgain) {
    Controls().HorizontalBar->setValue(
        500);  // 100 past the middle: the frame moves 100 to the left
    Controls().VerticalBar->setValue(200);
    // The canvas's place is half the viewport plus half the canvas minus the bar's value: x is -50
    // and y is 150. At the middle value 400 the same sum gives the centred x of 50.
    EXPECT_EQ(Controls().Canvas->pos(), QPoint(250 + 200 - 500, 200 + 150 - 200));

    form->resize(form->width() + 100, form->height() + 40);
    // Lets the resize reach the layout before the new places are read.
    QApplication::processEvents();
    EXPECT_EQ(Controls().Viewport->size(), QSize(600, 440));
    EXPECT_EQ(Controls().Canvas->pos(), QPoint(300 - 200, 220 - 150));
    // The resize centres the canvas at (100, 70) but does not touch the bar, which still reads
    // 500. The two agree again once the bar is moved.
    EXPECT_EQ(Controls().HorizontalBar->value(), 500);
    EXPECT_EQ(Controls().HorizontalBar->geometry(), QRect(80, 480, 600, 17));
    EXPECT_EQ(Controls().VerticalBar->geometry(), QRect(680, 40, 17, 440));
}

TEST_F(Layout, OddCanvasWidthLeavesTheMiddleValueOnePixelLeft) {
    CanvasWidth = 401;
    // Changing the globals moves nothing by itself; this call brings the widgets and bars in line
    // with them.
    form->ApplyCanvasSize();
    // Centring halves 401 in whole numbers to 200, which gives x = 50.
    EXPECT_EQ(Controls().Canvas->x(), 250 - 200);
    EXPECT_EQ(Controls().HorizontalBar->value(), 401);
    // A Qt scroll bar reports no change when it is given the value it already has, so it has to
    // leave 401 and come back for the canvas to be placed by scrolling. That gives x = 49, one
    // pixel left of the centred place.
    Controls().HorizontalBar->setValue(400);
    Controls().HorizontalBar->setValue(401);
    EXPECT_EQ(Controls().Canvas->x(), 250 + 200 - 401);
}

TEST_F(Layout, ALargeCanvasGetsANegativePlaceAndRoomToScroll) {
    CanvasWidth = 1000;
    CanvasHeight = 1000;
    form->ApplyCanvasSize();
    EXPECT_EQ(Controls().Canvas->geometry(), QRect(250 - 500, 200 - 500, 1000, 1000));
    EXPECT_EQ(Controls().Display->size(), QSize(1000, 1000));
    EXPECT_EQ(Controls().Overlay->size(), QSize(1000, 1000));
    EXPECT_EQ(Controls().HorizontalBar->maximum(), 2000);
    EXPECT_EQ(Controls().VerticalBar->value(), 1000);
    Controls().HorizontalBar->setValue(0);
    // At 0 the canvas starts at x = 750, beyond the 500-pixel viewport, so the bar's range lets it
    // be pushed wholly out of sight.
    EXPECT_EQ(Controls().Canvas->x(), 250 + 500);
}

TEST_F(Layout, ATinyClientAreaKeepsTheViewportAtSizeZero) {
    // Both minimum sizes have to go, or the window would stop shrinking before the layout runs out
    // of room.
    form->setMinimumSize(0, 0);
    form->centralWidget()->setMinimumSize(0, 0);
    form->resize(60, form->menuBar()->height() + 30);
    QApplication::processEvents();
    // Below 100 pixels the 80 at the left and 20 at the right leave the viewport no width. The
    // test means nothing in a wider window, so it stops if the platform did not allow this size.
    ASSERT_LT(form->centralWidget()->width(), 100);
    // A client area 60 wide would give 60 - 100 = -40, and the width is held at 0 instead. The
    // bars then sit at the viewport's own corner, 40 down and 80 across.
    EXPECT_EQ(Controls().Viewport->size(), QSize(0, 0));
    EXPECT_EQ(Controls().HorizontalBar->geometry().top(), 40);
    EXPECT_EQ(Controls().VerticalBar->geometry().left(), 80);
}

using Menus = WindowTest;

TEST_F(Menus, HaveTheirCaptionsAndShortcuts) {
    struct Item {
        QAction* action;
        const char* caption;
        QKeySequence shortcut;
    };
    const std::vector<Item> items = {
        {Action("mNew"), "新規(&N)", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {Action("mOpen"), "開く(&O)", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {Action("mSave"), "名前を付けて保存(&A)", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {Action("mSave2"), "上書き保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {Action("mFlash"), "フラッシュ形式で出力", QKeySequence()},
        {Action("mSvg"), "SVG形式で出力", QKeySequence()},
        {Action("mPng"), "PNG形式で出力", QKeySequence()},
        {Action("mReplayFlash"), "再生を出力(フラッシュ)", QKeySequence()},
        {Action("mReplaySvg"), "再生を出力(SVG)", QKeySequence()},
        {Action("mReplayWebp"), "再生を出力(WebP)", QKeySequence()},
        {Action("mReplayGif"), "再生を出力(GIF)", QKeySequence()},
        {Action("mPdf"), "PDF形式で出力", QKeySequence()},
        {Action("mPrint"), "印刷(&P)", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {Action("mEnd"), "終了(&X)", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {Action("mClear"), "クリア", QKeySequence()},
        {Action("mSize"), "サイズ", QKeySequence()},
        {Action("mUndo"), "元に戻す(&U)", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {Action("mRedo"), "やり直し(&R)", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {Action("mCopy"), "コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {Action("mReplay"), "再生(&P)", QKeySequence()},
        {Action("mVarsion"), "バージョン(&A)", QKeySequence()},
    };
    for (const Item& item : items) {
        EXPECT_EQ(item.action->text(), QString::fromUtf8(item.caption));
        // An action with several shortcuts returns its first one here, so this also fixes which
        // one is the main shortcut; the full lists are compared further down.
        EXPECT_EQ(item.action->shortcut(), item.shortcut) << item.caption;
    }
    EXPECT_EQ(Menu("mFile")->title(), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(Menu("mOption")->title(), QStringLiteral("編集(&O)"));
    EXPECT_EQ(Menu("mView")->title(), QStringLiteral("表示(&V)"));
    EXPECT_EQ(Menu("mHelp")->title(), QStringLiteral("ヘルプ(&H)"));
    EXPECT_EQ(Menu("mRecent")->title(), QStringLiteral("最近使ったファイル(&R)"));
    // The usual shortcuts besides the design's.
    EXPECT_EQ(Action("mSave")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_A),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}));
    EXPECT_EQ(Action("mEnd")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_X),
                                   QKeySequence(Qt::CTRL | Qt::Key_Q)}));
    // nullptr stands for a separator.
    const std::vector<QAction*> file = {Action("mNew"),
                                        Action("mOpen"),
                                        Menu("mRecent")->menuAction(),
                                        Action("mSave"),
                                        Action("mSave2"),
                                        nullptr,
                                        Action("mFlash"),
                                        Action("mSvg"),
                                        Action("mPng"),
                                        Action("mReplayFlash"),
                                        Action("mReplaySvg"),
                                        Action("mReplayWebp"),
                                        Action("mReplayGif"),
                                        nullptr,
                                        Action("mPdf"),
                                        Action("mPrint"),
                                        nullptr,
                                        Action("mEnd")};
    const QList<QAction*> shown = Menu("mFile")->actions();
    // The sizes must match before the loop indexes both lists.
    ASSERT_EQ(shown.size(), static_cast<qsizetype>(file.size()));
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] == nullptr) {
            // Separators have no name to look them up by, so only their place is checked; the
            // other entries must be the very same action objects.
            EXPECT_TRUE(shown[i]->isSeparator()) << i;
        } else {
            EXPECT_EQ(shown[i], file[i]) << i;
        }
    }
    EXPECT_EQ(Menu("mOption")->actions().back(), Action("mCopy"));
}

TEST_F(Menus, ClearGivesABlankDocumentWithoutAsking) {
    Drag({{10, 10}, {30, 30}, {50, 20}});
    ASSERT_GT(SegmentCount, 1);
    Action("mClear")->trigger();
    EXPECT_EQ(SegmentCount, 1);
    // Clearing counts as a change, unlike the blank document at start-up, which is unmodified.
    EXPECT_TRUE(Modified);  // the drawing it replaced is a step back
    EXPECT_EQ(Controls().Display->Movie(), QStringLiteral(" "));
    // The scripted dialogs record a question before answering it, so an empty list shows that none
    // was asked, although the drawing had not been saved.
    EXPECT_TRUE(dialogs.questions.empty());
}

}  // namespace
}  // namespace nubiro::testing
