// The canvas size dialog: what it accepts, what it refuses with which message, and what the
// main window does with an accepted size.
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "document/stroke.h"
#include "support/fresh_program.h"
#include "ui/fla.h"
#include "ui/form2.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

struct SizeCase {
    const char* width;
    const char* height;
    const char* message;  // empty when accepted
    int canvasWidth;
    int canvasHeight;
};

const SizeCase Cases[] = {
    {"1000", "1000", "", 1000, 1000},
    {"99.5", "10.5", "", 100, 10},
    {"11.5", " 7 ", "", 12, 7},
    {"1", "1", "", 1, 1},
    {"1001", "300", "1000×1000以下にしてください", 0, 0},
    {"400", "9999", "1000×1000以下にしてください", 0, 0},
    {"2000", "-5", "1000×1000以下にしてください", 0, 0},
    {"-1", "300", "エラー", 0, 0},
    {"400", "-0.3", "エラー", 0, 0},
    {"0", "300", "エラー", 0, 0},
    {"0.5", "300", "エラー", 0, 0},
    {"", "300", "エラー", 0, 0},
    {"abc", "300", "エラー", 0, 0},
    {"400", "nan", "エラー", 0, 0},
};

class SizeDialog : public WindowTest {
  protected:
    // Runs the size command; while its dialog is open, fills the texts and presses OK.
    void RunSizeCommand(const QString& width, const QString& height, bool pressOk = true) {
        QTimer::singleShot(0, [=] {
            auto* dialog = dynamic_cast<Form2*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->Text1->setText(width);
            dialog->Text2->setText(height);
            (pressOk ? dialog->Command1 : dialog->Command2)->click();
        });
        form->mSize->trigger();
    }
};

TEST_F(SizeDialog, ChecksAndRoundsTheTypedSize) {
    for (const SizeCase& c : Cases) {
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
            EXPECT_EQ(form->PicB->size(), QSize(c.canvasWidth, c.canvasHeight));
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0], expected);
            EXPECT_EQ(dialogs.messageIcons[0], MessageIcon::None);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.Text1->text(), QString::fromUtf8(c.width));
            EXPECT_EQ((std::pair{CanvasWidth, CanvasHeight}), (std::pair{400, 300}));
        }
    }
}

TEST_F(SizeDialog, OpensWithItsDesignTextsWhateverTheCanvas) {
    CanvasWidth = 123;
    Form2 dialog(dialogs, *form, form.get());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Form2"));
    EXPECT_EQ(dialog.size(), QSize(273, 99));
    EXPECT_EQ(dialog.Text1->text(), QStringLiteral("400"));
    EXPECT_EQ(dialog.Text2->text(), QStringLiteral("300"));
    EXPECT_EQ(dialog.Text1->maxLength(), 4);
    EXPECT_FALSE(dialog.Command1->isDefault() || dialog.Command1->autoDefault());
    EXPECT_FALSE(dialog.Command2->isDefault() || dialog.Command2->autoDefault());
}

TEST_F(SizeDialog, EnterAndEscPressNeitherButton) {
    Form2 dialog(dialogs, *form, form.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(dialog.Text1, Qt::Key_Return);
    QTest::keyClick(dialog.Text1, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(CanvasWidth, 400);
}

TEST_F(SizeDialog, AnAcceptedSizeRebuildsTheMovieAndAbandonsAStroke) {
    Drag({{10, 10}, {60, 60}});
    ASSERT_EQ(SegmentCount, 2);
    Press({100, 100});  // a stroke under way
    Release({-1, 100});
    ASSERT_TRUE(Drawing());
    std::filesystem::remove(MovieFilePath());

    RunSizeCommand(QStringLiteral("640"), QStringLiteral("480"));

    EXPECT_EQ(CanvasWidth, 640);
    EXPECT_EQ(form->Fla->size(), QSize(640, 480));
    EXPECT_EQ(form->PicM->geometry(), QRect(0, 1000, 640, 480));
    EXPECT_EQ(SegmentCount, 2);
    const std::vector<std::uint8_t> movie = ReadBytes(MovieFilePath().string());
    ASSERT_GE(movie.size(), 17u);
    EXPECT_EQ(movie[8] >> 3, 15);  // the frame's bit count for 640 × 480
    EXPECT_EQ(form->Fla->Movie().toStdString(), MovieFilePath().string());
    EXPECT_TRUE(Modified);  // the abandoned stroke had started
    // Back in the main window the focus is off the display, so no stroke starts again.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->Command1);
    EXPECT_FALSE(Drawing());
}

TEST_F(SizeDialog, CancelChangesNothing) {
    RunSizeCommand(QStringLiteral("640"), QStringLiteral("480"), false);
    EXPECT_EQ(CanvasWidth, 400);
    EXPECT_FALSE(std::filesystem::exists(MovieFilePath()));
}

}  // namespace
}  // namespace nubiro::testing
