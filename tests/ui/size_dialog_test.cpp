// The canvas size dialog: what it accepts, what it refuses with which message, and what the
// main window does with an accepted size.
#include <QLineEdit>
#include <QPushButton>

#include "document/stroke.h"
#include "support/fresh_program.h"
#include "ui/fla.h"
#include "ui/form2.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

// One row of typed texts and what OK must make of them. An empty message marks a row that is
// accepted, and then the last two fields hold the rounded size. In a refused row they stay 0 and
// are not read, because the test expects the canvas to keep its old size.
struct SizeCase {
    const char* width;
    const char* height;
    const char* message;  // empty when accepted
    int canvasWidth;
    int canvasHeight;
};

const char* const Width = "幅は 1 から 1000 までの整数で入力してください。";
const char* const Height = "高さは 1 から 1000 までの整数で入力してください。";

// The rows fix rounding and the order of the checks. Halves go to the even neighbour: 99.5 gives
// 100 but 10.5 gives 10, and 0.5 becomes 0 and is refused. Text that is no number is reported
// before a side that is too large ("abc" with 2000 names the width), and a side that is too large
// before one below 1 (2000 with -5 gives the 1000×1000 message). Where both sides fail alike, the
// width is named.
const SizeCase Cases[] = {
    {"1000", "1000", "", 1000, 1000},
    {"99.5", "10.5", "", 100, 10},
    {"11.5", " 7 ", "", 12, 7},
    {"1", "1", "", 1, 1},
    {"1001", "300", "1000×1000以下にしてください", 0, 0},
    {"400", "9999", "1000×1000以下にしてください", 0, 0},
    {"2000", "-5", "1000×1000以下にしてください", 0, 0},
    {"-1", "300", Width, 0, 0},
    {"400", "-0.3", Height, 0, 0},
    {"0", "300", Width, 0, 0},
    {"0.5", "300", Width, 0, 0},
    {"", "300", Width, 0, 0},
    {"abc", "300", Width, 0, 0},
    {"abc", "xyz", Width, 0, 0},
    {"400", "", Height, 0, 0},
    {"400", "nan", Height, 0, 0},
    {"abc", "2000", Width, 0, 0},
    {"-3", "-3", Width, 0, 0},
};

class SizeDialog : public WindowTest {};

TEST_F(SizeDialog, ChecksAndRoundsTheTypedSize) {
    for (const SizeCase& c : Cases) {
        // An accepted row leaves its size in these globals, so they are put back for the next row.
        // The refused branch relies on finding exactly 400 and 300 again.
        CanvasWidth = 400;
        CanvasHeight = 300;
        dialogs.messages.clear();
        Form2 dialog(dialogs, *form, form.get());
        dialog.Text1->setText(QString::fromUtf8(c.width));
        dialog.Text2->setText(QString::fromUtf8(c.height));
        dialog.show();
        dialog.Command1->click();
        const QString expected = QString::fromUtf8(c.message);
        SCOPED_TRACE(std::string(c.width) + " × " + c.height);
        if (expected.isEmpty()) {
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(CanvasWidth, c.canvasWidth);
            EXPECT_EQ(CanvasHeight, c.canvasHeight);
            EXPECT_EQ(Controls().Canvas->size(), QSize(c.canvasWidth, c.canvasHeight));
        } else {
            // Stops the test here on failure, since the next lines index the first message.
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0], expected);
            EXPECT_EQ(dialogs.messageIcons[0], MessageIcon::None);
            // A refusal leaves the dialog open with the typed text as it was, so the user can
            // correct it.
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.Text1->text(), QString::fromUtf8(c.width));
            EXPECT_EQ((std::pair{CanvasWidth, CanvasHeight}), (std::pair{400, 300}));
        }
    }
}

TEST_F(SizeDialog, OpensTitledWithTheCanvasSize) {
    // Set before the dialog is built, because its constructor fills the fields from these globals.
    CanvasWidth = 123;
    CanvasHeight = 45;
    Form2 dialog(dialogs, *form, form.get());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("サイズ"));
    EXPECT_EQ(dialog.size(), QSize(273, 99));
    EXPECT_EQ(dialog.Text1->text(), QStringLiteral("123"));
    EXPECT_EQ(dialog.Text2->text(), QStringLiteral("45"));
    EXPECT_EQ(dialog.Text1->selectedText(), QStringLiteral("123"));  // typing replaces it
    // Four characters are enough for the largest size, 1000, and for every text in Cases.
    EXPECT_EQ(dialog.Text1->maxLength(), 4);
}

// Enter presses OK from either field; Esc is Cancel.
TEST_F(SizeDialog, EnterIsOkAndEscIsCancel) {
    struct Case {
        Qt::Key key;
        bool inHeight;
        const char* width;
        QDialog::DialogCode result;
        int canvasWidth;
    };
    // The rows run in order on one window, so each expected width depends on the row before: 400
    // becomes 640, then 320, and Esc and the refused "abc" both leave 320. The refused row expects
    // Rejected although nothing closed the dialog, because that is the result a QDialog holds
    // until it is accepted.
    for (const Case c : {Case{Qt::Key_Return, false, "640", QDialog::Accepted, 640},
                         Case{Qt::Key_Enter, true, "320", QDialog::Accepted, 320},
                         Case{Qt::Key_Escape, false, "800", QDialog::Rejected, 320},
                         Case{Qt::Key_Return, false, "abc", QDialog::Rejected, 320}}) {
        SCOPED_TRACE(c.width);
        dialogs.messages.clear();
        Form2 dialog(dialogs, *form, form.get());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.Text1->setText(QString::fromUtf8(c.width));
        QTest::keyClick(c.inHeight ? dialog.Text2 : dialog.Text1, c.key);
        const bool refused = std::string(c.width) == "abc";
        EXPECT_EQ(dialog.isVisible(), refused);
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(dialogs.messages.size(), refused ? 1u : 0u);
        EXPECT_EQ(CanvasWidth, c.canvasWidth);
    }
}

TEST_F(SizeDialog, EnterOnTheFocusedCancelButtonCancels) {
    Form2 dialog(dialogs, *form, form.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.Text1->setText(QStringLiteral("640"));
    // With the focus here, Enter presses this button rather than OK, so the typed 640 is dropped.
    dialog.Command2->setFocus();
    QTest::keyClick(dialog.Command2, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(CanvasWidth, 400);
}

TEST_F(SizeDialog, AnAcceptedSizeRebuildsTheMovieAndAbandonsAStroke) {
    Drag({{10, 10}, {60, 60}});
    // A blank document already counts one segment, so this two-point drag brings the count to 2.
    ASSERT_EQ(SegmentCount, 2);
    Press({100, 100});  // a stroke under way, the button held
    ASSERT_TRUE(Drawing());
    // Deleted so that the movie left by the drag cannot pass for the one the size command writes.
    std::filesystem::remove(MovieFilePath());

    RunSizeCommand(QStringLiteral("640"), QStringLiteral("480"));

    EXPECT_EQ(CanvasWidth, 640);
    EXPECT_EQ(Controls().Display->size(), QSize(640, 480));
    EXPECT_EQ(Controls().Overlay->size(), QSize(640, 480));
    EXPECT_TRUE(SeenIsTheDisplayAlone()) << "nothing of the abandoned stroke shows";
    EXPECT_EQ(SegmentCount, 2);
    const std::vector<std::uint8_t> movie = RecSwf();
    ASSERT_GE(movie.size(), 17u);
    // A SWF header takes 8 bytes, and the top five bits of the next one give the width of the
    // frame's numbers. 640 pixels are 12800 twips, which need 14 bits and a sign bit, so 15; the
    // old 400 pixels, 8000 twips, would give 14.
    EXPECT_EQ(movie[8] >> 3, 15);  // the frame's bit count for 640 × 480
    EXPECT_EQ(Controls().Display->Movie().toStdString(), MovieFilePath().string());
    EXPECT_TRUE(Modified);  // the abandoned stroke had started
    // Back in the main window the focus is off the display, so no stroke starts again.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), Controls().FocusSink);
    EXPECT_FALSE(Drawing());
    // The button held since Press comes up only now; with the stroke gone, this must not add a
    // segment.
    Release({120, 100});
    EXPECT_EQ(SegmentCount, 2);
}

TEST_F(SizeDialog, CancelChangesNothing) {
    RunSizeCommand(QStringLiteral("640"), QStringLiteral("480"), false);
    EXPECT_EQ(CanvasWidth, 400);
    // Nothing was drawn in this test, so a movie file here could only come from the cancelled
    // command.
    EXPECT_FALSE(std::filesystem::exists(MovieFilePath()));
}

}  // namespace
}  // namespace nubiro::testing
