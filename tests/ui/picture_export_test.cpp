// "SVG形式で出力" and "PNG形式で出力" in the File menu, driven through the menu items with
// scripted file dialogs: what they write, that they leave rec.swf and the display alone, and
// what the user is told when the file cannot be written.
#include <QImage>
#include <QRadioButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/svg_writer.h"
#include "support/bytes.h"
#include "ui/fla.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

// RGB32 is also what the tests convert the written PNG to; QImage's comparison needs both pictures
// in matching formats.
QImage ShownPicture(const Form1& form) {
    return ControlsOf(form).Display->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Expects an RGB32 picture, whose pixels read as opaque: white is then exactly 0xFFFFFFFF, and a
// single other pixel is enough.
bool HasInk(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != 0xFFFFFFFFu) return true;
        }
    }
    return false;
}

bool MovieBuffersClear() {
    return std::all_of(MovieBuffer.begin(), MovieBuffer.end(), [](auto b) { return b == 0; });
}

// Each test queues the dialogs' answers in dialogs.fileNames before triggering a menu item, with
// std::nullopt for a cancelled dialog, then looks at the dialogs and messages recorded and at the
// files in the test's folder.
class PictureExport : public WindowTest {
  protected:
    // Two strokes made with different tools, so that an export has more than one line to write.
    void Scribble() {
        Controls().ToolButtons[0]->setChecked(true);
        Drag({{10, 20}, {40, 60}, {80, 30}, {120, 90}});
        Controls().ToolButtons[1]->setChecked(true);
        Drag({{300, 250}, {20, 280}});
    }

    // Looks at the latest dialog only, so call it right after the trigger. A failed ASSERT here
    // leaves this helper, not the test that called it.
    void ExpectDialog(const QString& title, const QString& filter, const QString& suffix) const {
        ASSERT_FALSE(dialogs.fileDialogs.empty());
        const ScriptedDialogs::FileDialog& shown = dialogs.fileDialogs.back();
        EXPECT_TRUE(shown.save);
        EXPECT_EQ(shown.settings.title, title);
        EXPECT_EQ(shown.settings.filter, filter);
        EXPECT_EQ(shown.settings.defaultSuffix, suffix);
    }
};

TEST_F(PictureExport, SvgIsTheDocumentTitledWithItsFileName) {
    Scribble();
    // Saving first gives the drawing the file name that the SVG's title is compared with below.
    dialogs.fileNames = {InFolder("drawing.nfla")};
    Action("mSave")->trigger();
    const auto movie = RecSwf();

    dialogs.fileNames = {InFolder("out.svg")};
    Action("mSvg")->trigger();
    ExpectDialog(QStringLiteral("SVG形式で出力"), QStringLiteral("SVG画像(*.svg)"),
                 QStringLiteral("svg"));
    std::string expected;
    WriteSvgText(expected, "drawing.nfla");
    // The expected text comes from the same writer, so equality alone would also hold for a
    // drawing without lines; this makes sure there are some.
    EXPECT_NE(expected.find("<path"), std::string::npos);
    EXPECT_EQ(ReadText(InFolder("out.svg").toStdString()), expected);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(RecSwf(), movie);

    dialogs.fileNames = {std::nullopt};  // cancelled: nothing is written
    Action("mSvg")->trigger();
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PictureExport, PngIsWhatTheCanvasShows) {
    Scribble();
    const auto movie = RecSwf();
    const QImage shown = ShownPicture(*form);
    // Without this, a blank PNG would match a blank display and the comparison below would prove
    // nothing.
    ASSERT_TRUE(HasInk(shown));

    dialogs.fileNames = {InFolder("out.png")};
    Action("mPng")->trigger();
    ExpectDialog(QStringLiteral("PNG形式で出力"), QStringLiteral("PNG画像(*.png)"),
                 QStringLiteral("png"));
    EXPECT_TRUE(dialogs.messages.empty());
    const auto png = ReadBytes(InFolder("out.png").toStdString());
    // The signature takes 8 bytes, the header chunk's length and type 8, width and height 8 more:
    // bit depth is byte 24 and colour type byte 25.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[24], 8);                                             // bit depth
    EXPECT_EQ(png[25], 2);                                             // colour type: RGB
    // PNG stores pixels per metre: 96 / 0.0254 is 3779.5, rounded to 3780.
    EXPECT_EQ(DensityOfPng(AsString(png)), (PngDensity{3780, 3780}));  // 96 dpi, as nfla png
    const QImage written = QImage(InFolder("out.png")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(written.size(), QSize(CanvasWidth, CanvasHeight));
    EXPECT_EQ(written, shown);
    EXPECT_EQ(RecSwf(), movie);
    EXPECT_EQ(ShownPicture(*form), shown);
    EXPECT_TRUE(MovieBuffersClear());
}

// Before the first stroke there is no rec.swf; the pictures are of the blank document.
TEST_F(PictureExport, BothWorkBeforeTheFirstStroke) {
    // Compared with afterwards instead of expecting no file, so the test holds whatever was there
    // at the start.
    const bool hadMovie = std::filesystem::exists(MovieFilePath());
    // One answer for each trigger, in the order of the triggers.
    dialogs.fileNames = {InFolder("blank.svg"), InFolder("blank.png")};
    Action("mSvg")->trigger();
    Action("mPng")->trigger();
    EXPECT_TRUE(dialogs.messages.empty());
    std::string expected;
    WriteSvgText(expected, "");
    EXPECT_EQ(ReadText(InFolder("blank.svg").toStdString()), expected);
    QImage white(CanvasWidth, CanvasHeight, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(QImage(InFolder("blank.png")).convertToFormat(QImage::Format_RGB32), white);
    EXPECT_EQ(std::filesystem::exists(MovieFilePath()), hadMovie);
}

// Each export's dialog is titled by its menu item and starts with the drawing's name and the
// format's extension.
TEST_F(PictureExport, DialogsStartWithTheDrawingsNameAndTheFormatsExtension) {
    struct Case {
        const char* file;  // FileName; empty for a drawing without a file
        const char* stem;
    };
    // Only a last .nfla is dropped, in either case: "a.b.NFLA" gives "a.b.png" for the PNG.
    // ".nfla" stays whole, as nothing would be left of it, and an empty name becomes 無題.
    for (const Case c : {Case{"", "無題"}, Case{"sky.nfla", "sky"}, Case{"a.b.NFLA", "a.b"},
                         Case{"plain", "plain"}, Case{".nfla", ".nfla"}}) {
        FileName = c.file;
        for (QAction* item : {Action("mFlash"), Action("mSvg"), Action("mPng"), Action("mPdf")}) {
            // Cancelled, so the dialog's settings are recorded and no file is written.
            dialogs.fileNames = {std::nullopt};
            item->trigger();
            ASSERT_FALSE(dialogs.fileDialogs.empty());
            const FileDialogSettings& shown = dialogs.fileDialogs.back().settings;
            EXPECT_EQ(shown.title, item->text());
            EXPECT_EQ(shown.fileName,
                      QString::fromUtf8(c.stem) + QLatin1Char('.') + shown.defaultSuffix)
                << c.file;
        }
    }
}

TEST_F(PictureExport, AFailedWriteIsToldAndLeavesNothing) {
    Scribble();
    for (QAction* item : {Action("mSvg"), Action("mPng"), Action("mPdf")}) {
        // Cleared for each item, so that the one message counted below is its own.
        dialogs.messages.clear();
        // The folder "missing" does not exist, so the write must fail, and the export must not
        // create the folder either.
        const QString missing = InFolder("missing/out");
        dialogs.fileNames = {missing};
        item->trigger();
        ASSERT_EQ(dialogs.messages.size(), 1u) << item->text().toStdString();
        EXPECT_TRUE(dialogs.messages[0].contains(missing));
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
    }
    // A folder in the way is not replaced.
    std::filesystem::create_directory(folder.path() / "taken");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the exports run. It shows whether the folder survived them.
    std::ofstream(folder.path() / "taken" / "keep") << "kept";
    for (QAction* item : {Action("mSvg"), Action("mPng"), Action("mPdf")}) {
        dialogs.messages.clear();
        dialogs.fileNames = {InFolder("taken")};
        item->trigger();
        EXPECT_EQ(dialogs.messages.size(), 1u) << item->text().toStdString();
        EXPECT_TRUE(std::filesystem::exists(folder.path() / "taken" / "keep"));
    }
}

}  // namespace
}  // namespace nubiro::testing
