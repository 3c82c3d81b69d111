// Undo and redo through the real menus: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z pressed on the window,
// the items' names and greyed states, rec.swf after each, the clean point that Modified
// follows, a new stroke dropping the steps that could have been redone, and the history's cap.
#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <functional>
#include <vector>

#include "document/history.h"
#include "ui/fla.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

// Without a separator, unlike the prefix in the title test: the places that use it add " - " and
// the file name themselves.
const QString Title = QStringLiteral("ヌビロ式フラッシュ");

// Drag, form and the helpers are public because the step functions in the table below work on the
// fixture from outside, through an Undo&. Keys are sent to the window and the results are read
// from the menu items, the document's tables and rec.swf, so a step passes through the same route
// as a user's.
class Undo : public WindowTest {
  public:
    using WindowTest::Drag;
    using WindowTest::form;

    void Choose(Tool tool) { Controls().ToolButtons[static_cast<int>(tool)]->setChecked(true); }

    // The tool is chosen on each call and stays chosen afterwards, so a test that wants another
    // tool for its next stroke has to choose it.
    void Line(QPoint from, QPoint to) {
        Choose(Tool::Straight);
        Drag({from, to});
    }

    void UndoKey() { QTest::keyClick(Window(), Qt::Key_Z, Qt::ControlModifier); }
    void RedoKey() { QTest::keyClick(Window(), Qt::Key_Y, Qt::ControlModifier); }
    void ShiftRedoKey() {
        QTest::keyClick(Window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }

    // This hides the base class's command of the same name, so that an undo key sent after it
    // reaches the main window.
    void RunSizeCommand(const QString& width, const QString& height) {
        WindowTest::RunSizeCommand(width, height);
        form->activateWindow();  // the keys go to the main window again
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // A failed ASSERT leaves this helper alone, not the test that called it. After a successful
    // save, the current state is the clean point that later undo and redo are measured against.
    void SaveAs(const char* name) {
        dialogs.fileNames.push_back(QString::fromStdString((folder.path() / name).string()));
        Action("mSave")->trigger();
        ASSERT_FALSE(Modified);
    }

  protected:
    void ExpectItems(const char* undo, const char* redo) {
        EXPECT_EQ(Action("mUndo")->text(), QString::fromUtf8(undo));
        EXPECT_EQ(Action("mRedo")->text(), QString::fromUtf8(redo));
    }
};

TEST_F(Undo, KeysTakeStrokesBackAndForthAndTheMovieIsAsIfTheyWereNeverDrawn) {
    // The movie of an untouched drawing, kept to compare with the file once both strokes have been
    // undone.
    const std::vector<std::uint8_t> blank = MovieOfDocument();
    EXPECT_FALSE(Action("mUndo")->isEnabled());
    EXPECT_FALSE(Action("mRedo")->isEnabled());
    ExpectItems("元に戻す(&U)", "やり直し(&R)");

    Line({100, 100}, {150, 80});
    const std::vector<std::uint8_t> afterLine = RecSwf();
    form->SelectSwatch(3 * 15);                // red
    Controls().WidthList->setCurrentIndex(3);  // 4 pixels: a style the table does not have
    Choose(Tool::Freehand);
    Drag({{10, 10}, {60, 20}, {90, 90}, {20, 80}});
    // StyleTop is the index of the last style in use, so 1 means two styles: the first line's pen
    // and the red one.
    ASSERT_EQ(StyleTop, 1);
    const std::vector<std::uint8_t> afterBoth = RecSwf();
    EXPECT_TRUE(Action("mUndo")->isEnabled());
    ExpectItems("元に戻す(&U) 自由線", "やり直し(&R)");

    UndoKey();
    // The rebuild leaves the red pen out of the table, as a drawing that never had the stroke.
    EXPECT_EQ(StyleTop, 0);
    // The count is one more than the lines drawn, as the drawing's segments start at index 1: one
    // straight line gives 2, and an empty drawing gives 1.
    EXPECT_EQ(SegmentCount, 2);
    EXPECT_EQ(RecSwf(), afterLine);
    EXPECT_EQ(Controls().Display->Movie().toStdString(), MovieFilePath().string());
    ExpectItems("元に戻す(&U) 直線", "やり直し(&R) 自由線");

    UndoKey();
    EXPECT_EQ(SegmentCount, 1);
    EXPECT_EQ(RecSwf(), blank);
    EXPECT_FALSE(Action("mUndo")->isEnabled());
    ExpectItems("元に戻す(&U)", "やり直し(&R) 直線");
    UndoKey();  // greyed out: nothing happens
    EXPECT_EQ(RecSwf(), blank);

    RedoKey();
    EXPECT_EQ(RecSwf(), afterLine);
    ShiftRedoKey();
    EXPECT_EQ(RecSwf(), afterBoth);
    EXPECT_EQ(StyleTop, 1);
    EXPECT_FALSE(Action("mRedo")->isEnabled());
    EXPECT_FALSE(Drawing());
    EXPECT_TRUE(dialogs.messages.empty());
}

// The step receives the fixture as an argument, so the table can be built before the window it
// will work on exists.
struct StepCase {
    const char* name;
    const char* undoItem;
    std::function<void(Undo&)> step;
};

// Each case gets a fresh window with one line, a changed palette and a save, and then takes its
// step. The movie, the title and the flag are recorded on both sides of the step, and undo and
// redo must switch exactly between the two.
TEST_F(Undo, EveryKindOfStepGoesBackAndForth) {
    const std::vector<StepCase> cases = {
        {"freehand", "元に戻す(&U) 自由線",
         [](Undo& t) {
             t.Choose(Tool::Freehand);
             t.Drag({{30, 30}, {130, 40}, {140, 160}, {100, 105}});
         }},
        {"straight", "元に戻す(&U) 直線",
         [](Undo& t) {
             t.Line({0, 100}, {300, 110});
         }},
        {"eraser", "元に戻す(&U) 削除",
         [](Undo& t) {
             t.Choose(Tool::Eraser);
             t.Drag({{95, 95}, {120, 90}, {140, 80}});
         }},
        {"clear", "元に戻す(&U) クリア", [](Undo& t) { ActionOf(*t.form, "mClear")->trigger(); }},
        {"size", "元に戻す(&U) サイズ",
         [](Undo& t) { t.RunSizeCommand(QStringLiteral("640"), QStringLiteral("480")); }},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework calls SetUp() once per test, not once per case, so it is called again
        // by hand. The old window is destroyed first so that two never exist together.
        form.reset();
        SetUp();
        Line({100, 100}, {150, 80});
        form->SelectSwatch(5 * 15);
        // A colour changed before the step shows that undo rebuilds the drawing without setting
        // the palette or the pen back.
        Controls().ColourLists[0]->setCurrentIndex(77);  // swatch 5 becomes (77, 255, 0)
        SaveAs("drawing.nfla");
        const std::vector<std::uint8_t> before = RecSwf();
        const Segment first = Segments[1];

        c.step(*this);
        ASSERT_TRUE(Modified);
        // This movie is made from the document and not read from the file, so the comparison after
        // a redo also shows that rec.swf was written anew.
        const std::vector<std::uint8_t> after = MovieOfDocument();
        const std::int32_t count = SegmentCount;
        const QString title = ShownTitle();
        EXPECT_EQ(Action("mUndo")->text(), QString::fromUtf8(c.undoItem));

        // The second round undoes a step that was itself redone, which would show anything that a
        // redo fails to record for the next undo.
        for (int round = 0; round < 2; ++round) {
            UndoKey();
            EXPECT_EQ(RecSwf(), before);
            EXPECT_EQ(Segments[1], first);
            EXPECT_FALSE(Erased[1]);
            EXPECT_EQ(Controls().Display->size(), QSize(400, 300));
            EXPECT_EQ(ShownTitle(), Title + QStringLiteral(" - drawing.nfla"));
            EXPECT_EQ(Palette[5], (Rgb{77, 255, 0}));
            EXPECT_EQ(PenColor(), RgbValue(Rgb{77, 255, 0}));
            EXPECT_FALSE(Modified);

            RedoKey();
            EXPECT_EQ(RecSwf(), after);
            EXPECT_EQ(SegmentCount, count);
            EXPECT_EQ(ShownTitle(), title);
            EXPECT_TRUE(Modified);
        }
    }
}

// The save comes after two steps, so the drawing is clean only with both of them done. One undo
// leaves that point and one redo returns to it; two undos followed by two redos must arrive there
// as well, which a mere "something changed" flag would not manage.
TEST_F(Undo, TheCleanPointFollowsSaveUndoAndRedo) {
    Line({10, 10}, {50, 50});
    Line({10, 50}, {50, 10});
    SaveAs("drawing.nfla");
    UndoKey();
    EXPECT_TRUE(Modified);
    RedoKey();
    EXPECT_FALSE(Modified);
    UndoKey();
    UndoKey();
    EXPECT_TRUE(Modified);
    RedoKey();
    RedoKey();
    EXPECT_FALSE(Modified);

    Action("mEnd")->trigger();  // back at the saved drawing: nothing to ask
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Undo, ANewStrokeAfterAnUndoDropsWhatCouldHaveBeenRedone) {
    Line({10, 10}, {50, 50});
    SaveAs("drawing.nfla");
    Line({10, 50}, {50, 10});
    UndoKey();
    ASSERT_TRUE(Action("mRedo")->isEnabled());
    ASSERT_FALSE(Modified);
    // The saved state lies before both second lines. Undoing the new line therefore ends at a
    // clean drawing, although the history has taken another branch since the save.
    Line({200, 200}, {250, 210});
    EXPECT_FALSE(Action("mRedo")->isEnabled());
    // Coordinates are stored at twenty units a pixel: the new line starts at 200 pixels, which is
    // 4000. The dropped line started at 10 and would show 200 here.
    EXPECT_EQ(Segments[2].X, 4000);
    EXPECT_TRUE(Modified);
    UndoKey();
    EXPECT_EQ(SegmentCount, 2);
    EXPECT_FALSE(Modified);
    RedoKey();
    EXPECT_EQ(Segments[2].X, 4000);
}

TEST_F(Undo, OpenStartsAFreshHistory) {
    Line({10, 10}, {50, 50});
    SaveAs("drawing.nfla");
    Line({10, 50}, {50, 10});
    dialogs.answers = {Answer::No};
    dialogs.fileNames = {QString::fromStdString((folder.path() / "drawing.nfla").string())};
    Action("mOpen")->trigger();
    EXPECT_FALSE(Action("mUndo")->isEnabled());
    EXPECT_FALSE(Action("mRedo")->isEnabled());
    EXPECT_FALSE(Modified);
    // With a fresh history the key finds nothing to undo, so the one line read from the file stays
    // and the count remains 2.
    UndoKey();
    EXPECT_EQ(SegmentCount, 2);
}

// The undo key during a stroke takes back the stroke alone: the steps before it stay.
TEST_F(Undo, UndoWhileErasingTakesBackOnlyTheStroke) {
    Line({100, 100}, {150, 100});
    Choose(Tool::Eraser);
    // The line lies at y = 100 and the eraser passes at y = 95, five pixels away, which is near
    // enough to erase it. The flag is set during the move, before the release, so the undo key
    // really has something to take back.
    Press({90, 95});
    MoveTo({110, 95});
    ASSERT_TRUE(Erased[1]);
    ASSERT_TRUE(Drawing());

    UndoKey();
    EXPECT_FALSE(Drawing());
    EXPECT_FALSE(Erased[1]);
    EXPECT_EQ(SegmentCount, 2);
    EXPECT_EQ(Action("mUndo")->text(), QStringLiteral("元に戻す(&U) 直線"));
    // A stroke stopped halfway never became a step, so it cannot be redone either.
    EXPECT_FALSE(Action("mRedo")->isEnabled());
    Release({110, 95});  // the stroke is over: the release adds nothing
    EXPECT_FALSE(Erased[1]);
    EXPECT_EQ(Action("mUndo")->text(), QStringLiteral("元に戻す(&U) 直線"));
    EXPECT_EQ(RecSwf(), MovieOfDocument());
}

TEST_F(Undo, ALongFreehandStrokeThatFillsThePointTableIsOneStep) {
    Controls().RoughnessList->setCurrentIndex(0);
    Press({0, 150});
    // The pointer sweeps right and starts again at x = 0 after 400 moves, four pixels lower; the
    // last term makes it zigzag by a pixel. Move 401 goes to (1, 155): 150, plus 4 for the second
    // sweep, plus 1 for an odd number. Neighbouring points thus differ and do not line up.
    for (int i = 1; i <= 2500; ++i) MoveTo({i % 400, 150 + (i / 400) * 4 + i % 2});
    Release({200, 20});
    ASSERT_GT(SegmentCount, 2400);
    UndoKey();
    EXPECT_EQ(SegmentCount, 1);
    EXPECT_FALSE(Action("mUndo")->isEnabled());
}

TEST_F(Undo, TheOldestStepsGoBeyondTheMemoryCap) {
    Line({10, 10}, {110, 10});
    const std::size_t oneLine = form->History().MemoryUse();
    ASSERT_GT(oneLine, 0u);
    SaveAs("drawing.nfla");
    // Room for three and a half lines, so three fit and a fourth does not. Multiplying before
    // dividing keeps the half from being lost in whole numbers.
    form->History().SetMemoryCap(oneLine * 7 / 2);
    for (int y = 20; y <= 50; y += 10) Line({10, y}, {110, y});  // four more of the same size
    EXPECT_EQ(form->History().UndoCount(), 3);
    EXPECT_LE(form->History().MemoryUse(), oneLine * 7 / 2);
    for (int i = 0; i < 3; ++i) UndoKey();
    // Five lines were drawn and three undone. The two whose steps were dropped can no longer be
    // undone but remain in the drawing, and two lines make a count of 3.
    EXPECT_EQ(SegmentCount, 3);
    EXPECT_FALSE(Action("mUndo")->isEnabled());
    EXPECT_TRUE(Modified);  // the saved state was among the dropped steps
    for (int i = 0; i < 3; ++i) RedoKey();
    EXPECT_EQ(SegmentCount, 6);
    EXPECT_EQ(RecSwf(), MovieOfDocument());
}

// Once full, the history drops an eighth more than it must, so the next strokes fit without
// dropping again.
TEST_F(Undo, AFullHistoryMakesRoomForTheNextStrokes) {
    Line({10, 10}, {110, 10});
    const std::size_t oneLine = form->History().MemoryUse();
    form->History().SetMemoryCap(oneLine * 8);
    // Nine lines exceed the cap of eight. Dropping just one step would be enough, but an eighth of
    // the cap is freed as well, which leaves seven. The tenth line then fits without another drop
    // and makes eight.
    for (int y = 20; y <= 90; y += 10) Line({10, y}, {110, y});  // nine lines in all
    EXPECT_EQ(form->History().UndoCount(), 7);
    Line({10, 100}, {110, 100});
    EXPECT_EQ(form->History().UndoCount(), 8);
    EXPECT_LE(form->History().MemoryUse(), oneLine * 8);
}

}  // namespace
}  // namespace nubiro::testing
