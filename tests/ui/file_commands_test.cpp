// The File menu and the window's close, driven through the menu items with scripted answers to
// the prompts and dialogs.
#include <sys/stat.h>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "files/compression.h"
#include "files/work_text.h"
#include "support/fresh_program.h"
#include "ui/command_line.h"
#include "ui/fla.h"
#include "ui/form2.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

using Row = std::array<std::int32_t, 5>;

// Everything an edit file holds.
struct Saved {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Row> segments;
    std::vector<std::array<std::int32_t, 3>> owners;  // x, y, segment
    std::vector<std::array<int, 3>> swatches;
    std::vector<std::array<std::int32_t, 2>> styles;  // width, colour
    // Equality goes field by field and the lists keep their order, so a drawing with the same
    // segments in another order counts as different.
    bool operator==(const Saved&) const = default;
};

// Copies the document's globals by value, so a later Clear or Open can't change the result.
// Segments are read from 1 because an empty document already has SegmentCount 1: index 0 isn't a
// drawn line. Two strokes therefore give SegmentCount 3 and two saved rows.
Saved SavedPart() {
    Saved saved{CanvasWidth, CanvasHeight, {}, {}, {}, {}};
    for (std::int32_t k = 1; k < SegmentCount; ++k) {
        const Segment& s = Segments[k];
        saved.segments.push_back({s.X, s.Y, s.DX, s.DY, s.Style});
    }
    for (std::int32_t x = 0; x <= MaxOwnerCoord; ++x) {
        for (std::int32_t y = 0; y <= MaxOwnerCoord; ++y) {
            // Points without an owner hold 0 and are left out, which keeps the list short and
            // still pins down the whole map, as the scan visits the points in a fixed order.
            if (OwnerMap[x][y] > 0) saved.owners.push_back({x, y, OwnerMap[x][y]});
        }
    }
    for (int i = 0; i < ShownSwatches; ++i) {
        saved.swatches.push_back({Palette[i].R, Palette[i].G, Palette[i].B});
    }
    // StyleTop is the index of the last style, not a count, hence the <=. With StyleTop 0 there is
    // one style to copy.
    for (std::int32_t i = 0; i <= StyleTop; ++i)
        saved.styles.push_back({StyleWidth[i], StyleColor[i]});
    return saved;
}

// A failed decode is recorded as a test failure but doesn't stop the caller, which then compares
// whatever text came out. MaxWorkTextBytes bounds the unpacked size.
std::string GunzipFile(const std::filesystem::path& file) {
    std::string text;
    EXPECT_TRUE(GzipDecode(ReadText(file), MaxWorkTextBytes, text).ok);
    return text;
}

const QString Title = QStringLiteral("ヌビロ式フラッシュ");
// The title of a document without a file and without changes. A star follows when there are
// unsaved changes, so tests add it themselves where they expect it.
const QString Untitled = Title + QStringLiteral(" - 無題");

class FileCommands : public WindowTest {
  protected:
    // Draws two lines with tool 1, which takes SegmentCount from 1 to 3 on an empty drawing. Tool
    // 1 stays chosen, so a plain Drag after this adds one more line.
    void Scribble() {
        Controls().ToolButtons[1]->setChecked(true);
        Drag({{10, 20}, {13, 20}});
        Drag({{100, 100}, {150, 80}});
    }

    // Saves the scribble as name through Save As.
    QString SaveScribbleAs(const char* name) {
        // The name has to be queued before the trigger, because the dialog is answered while
        // trigger() runs. The Save As shown here stays in dialogs.fileDialogs, so tests that begin
        // with this helper count their own dialogs from 1.
        Scribble();
        dialogs.fileNames.push_back(InFolder(name));
        Action("mSave")->trigger();
        return InFolder(name);
    }

    // Closing hides the form but doesn't destroy it, so visibility tells whether the program would
    // have ended, and the document can still be read afterwards.
    bool Open() const { return form->isVisible(); }
};

TEST_F(FileCommands, ThePromptOfANeverSavedDocumentNamesItUntitled) {
    Scribble();
    dialogs.answers = {Answer::Cancel};
    Action("mEnd")->trigger();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0],
              QStringLiteral("ファイル 無題 の内容は変更されてます。\r\n変更を保存しますか？"));
    EXPECT_TRUE(Open());
}

TEST_F(FileCommands, SaveRightAfterStartUpActsAsSaveAs) {
    // An empty optional plays the user cancelling the file dialog.
    dialogs.fileNames = {std::nullopt};
    Action("mSave2")->trigger();
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    const ScriptedDialogs::FileDialog& shown = dialogs.fileDialogs[0];
    EXPECT_TRUE(shown.save);
    EXPECT_EQ(shown.settings.title, QStringLiteral("ファイルを保存"));
    EXPECT_EQ(shown.settings.filter, QStringLiteral("編集ファイル(*.nfla)"));
    EXPECT_EQ(shown.settings.defaultSuffix, QStringLiteral("nfla"));
    EXPECT_EQ(ShownTitle(), Untitled);
}

TEST_F(FileCommands, SaveAsWritesTheWorkTextCompressedAndNamesTheFile) {
    const QString file = SaveScribbleAs("drawing.nfla");
    EXPECT_FALSE(Modified);
    EXPECT_EQ(FilePath, file.toStdString());
    EXPECT_EQ(FileName, "drawing.nfla");
    EXPECT_EQ(ShownTitle(), Title + QStringLiteral(" - drawing.nfla"));
    std::string text;
    // The expected text is made from the document in memory, so the file, once unpacked, must
    // match it byte for byte.
    WriteWorkText(text);
    EXPECT_EQ(GunzipFile(file.toStdString()), text);
    // Saving also leaves the uncompressed text in the program's folder. That step can fail by
    // itself, as AFailedSaveKeepsModifiedAndThePreviousFile shows.
    EXPECT_EQ(ReadText(AppFolder / "work"), text);
}

TEST_F(FileCommands, SaveWithAFileWritesItWithoutAsking) {
    const QString file = SaveScribbleAs("drawing.nfla");
    Drag({{200, 200}, {250, 250}});
    ASSERT_TRUE(Modified);
    Action("mSave2")->trigger();
    EXPECT_EQ(dialogs.fileDialogs.size(), 1u);  // only the first Save As
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_FALSE(Modified);
    std::string text;
    WriteWorkText(text);
    EXPECT_EQ(GunzipFile(file.toStdString()), text);
}

TEST_F(FileCommands, SaveClearOpenRestoresTheDrawingExactly) {
    // SelectSwatch takes a position along the swatches, 15 to each, so 45 lands on swatch 3.
    form->SelectSwatch(3 * 15);
    Controls().ColourLists[1]->setCurrentIndex(128);  // swatch 3 becomes (255, 128, 0)
    // The list starts at width 1, so index 4 means 5 pixels.
    Controls().WidthList->setCurrentIndex(4);
    Scribble();
    form->SelectSwatch(7 * 15);
    Controls().ToolButtons[0]->setChecked(true);
    Drag({{30, 30}, {40, 35}, {50, 45}, {60, 40}, {70, 70}, {80, 60}, {90, 90}, {99, 80}});
    const Saved before = SavedPart();
    // Makes sure the drawing has several styles to bring back; with a single one the comparison
    // below would say little about the style table.
    ASSERT_GE(before.styles.size(), 3u);
    dialogs.fileNames = {InFolder("drawing.nfla")};
    Action("mSave")->trigger();

    Action("mClear")->trigger();
    // Without this check a Clear that did nothing would let the comparison after Open pass by
    // itself.
    ASSERT_NE(SavedPart(), before);
    dialogs.answers = {Answer::No};  // Clear can be undone, so the blank drawing counts as a change
    dialogs.fileNames = {InFolder("drawing.nfla")};
    Action("mOpen")->trigger();

    EXPECT_EQ(SavedPart(), before);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(ShownTitle(), Title + QStringLiteral(" - drawing.nfla"));
    // The first dialog was the Save As and the second is the Open. The size is asserted first
    // because the next lines index into the list.
    ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
    EXPECT_FALSE(dialogs.fileDialogs[1].save);
    EXPECT_EQ(dialogs.fileDialogs[1].settings.title, QStringLiteral("ファイルを開く"));
    EXPECT_EQ(dialogs.fileDialogs[1].settings.filter, QStringLiteral("編集ファイル(*.nfla)"));
}

TEST_F(FileCommands, OpenKeepsThePenButSelectsSwatchZeroAndMayAddThePensStyle) {
    const QString file = SaveScribbleAs("drawing.nfla");  // one style: 1 pixel black
    Action("mClear")->trigger();
    Controls().WidthList->setCurrentIndex(5);
    form->SelectSwatch(4 * 15);  // yellow: not in the file
    Controls().ToolButtons[2]->setChecked(true);
    const std::int32_t fileStyleTop = StyleTop;
    Modified = true;  // a stroke was started
    dialogs.answers = {Answer::No};
    dialogs.fileNames = {file};
    Action("mOpen")->trigger();

    EXPECT_FALSE(Modified);
    // Open goes back to swatch 0, so the pen's colour becomes black, while the width of 6 (list
    // index 5) and the chosen tool survive.
    EXPECT_EQ(PaletteIndex, 0);
    EXPECT_EQ(PenColor(), 0);
    EXPECT_EQ(Controls().ColourLists[0]->currentText(), QStringLiteral("0"));
    EXPECT_EQ(PenWidth(), 6);
    EXPECT_TRUE(Controls().ToolButtons[2]->isChecked());
    // The pen's width and colour before the Open aren't among the file's styles, so one style is
    // appended to them.
    EXPECT_EQ(StyleTop, fileStyleTop + 1);
    EXPECT_EQ(StyleWidth[StyleTop], 6);
    // The appended style is yellow although PenColor() is 0 by now: it comes from the pen as it
    // was before the Open, not from swatch 0.
    EXPECT_EQ(StyleColor[StyleTop], RgbValue({255, 255, 0}));
}

TEST_F(FileCommands, OpenShowsEverySegmentAndTheEraserFindsOnlyItsOwn) {
    const QString file = SaveScribbleAs("two.nfla");
    Action("mClear")->trigger();
    Controls().ToolButtons[1]->setChecked(true);
    for (int i = 0; i < 4; ++i) Drag({{10, 200 + 10 * i}, {300, 200 + 10 * i}});
    // The four lines above are segments 1 to 4, so this one is 5. The file has just segments 1 and
    // 2, which puts any mark left on 5 beyond the opened drawing's own range.
    Drag({{5, 5}, {395, 5}});
    Controls().ToolButtons[2]->setChecked(true);
    Drag({{300, 0}, {301, 1}});  // erases segment 5 of this drawing
    ASSERT_TRUE(Erased[5]);
    dialogs.answers = {Answer::No};
    dialogs.fileNames = {file};
    Action("mOpen")->trigger();
    EXPECT_EQ(SegmentCount, 3);
    // Goes past SegmentCount to the end of the array, since a flag left on a higher index would
    // hit a line drawn there later.
    for (std::int32_t k = 0; k <= MaxSegmentIndex; ++k) ASSERT_FALSE(Erased[k]) << k;
    // Both points lay on lines of the cleared drawing, at y 5 and y 200, and neither line of the
    // file passes through them. An owner left here would send the eraser to the wrong segment.
    EXPECT_EQ(OwnerMap[300][5], 0);
    EXPECT_EQ(OwnerMap[10][200], 0);
}

TEST_F(FileCommands, AnErasedLineStaysErasedAfterSaveAndOpen) {
    Controls().ToolButtons[1]->setChecked(true);
    Drag({{10, 20}, {300, 20}});
    Drag({{10, 100}, {300, 100}});
    Controls().ToolButtons[2]->setChecked(true);
    Drag({{150, 15}, {151, 16}});  // erases the first line
    ASSERT_TRUE(Erased[1]);
    // The movie and the picture are taken while the erased line is still in memory, as the
    // reference for both ways of reading the file back.
    const std::vector<std::uint8_t> shownMovie = RecSwf();
    const QImage shown = Controls().Display->grab().toImage();
    dialogs.fileNames = {InFolder("drawing.nfla")};
    Action("mSave")->trigger();
    EXPECT_TRUE(Erased[1]);  // the drawing in memory stays as it is, undo included
    Action("mUndo")->trigger();
    EXPECT_FALSE(Erased[1]);
    // Erases the line again, so the document is back in the state that was saved.
    Action("mRedo")->trigger();

    // The command line program is expected in the same folder as the test program. The dash makes
    // it write the movie to standard output.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/nfla");
    QProcess nfla;
    nfla.start(program, {QStringLiteral("export"), InFolder("drawing.nfla"), QStringLiteral("-")});
    // False on a timeout of ten seconds, and also when the program couldn't be started.
    ASSERT_TRUE(nfla.waitForFinished(10000));
    const QByteArray exported = nfla.readAllStandardOutput();
    // The other process knows nothing of this one's memory, so equal bytes show that the file
    // alone is enough to leave the erased line out.
    EXPECT_EQ(std::vector<std::uint8_t>(exported.begin(), exported.end()), shownMovie);

    Action("mClear")->trigger();
    dialogs.answers = {Answer::No};
    dialogs.fileNames = {InFolder("drawing.nfla")};
    Action("mOpen")->trigger();
    // Memory held two segments, one of them erased, but the file brings back just the visible one:
    // index 0 plus one line makes 2.
    EXPECT_EQ(SegmentCount, 2);
    EXPECT_EQ(RecSwf(), shownMovie);
    EXPECT_EQ(Controls().Display->grab().toImage(), shown);
}

TEST_F(FileCommands, OpenAbandonsAStrokeInProgress) {
    const QString file = SaveScribbleAs("drawing.nfla");
    // This would be segment 3 if it were finished. The Open must drop it, or the release below
    // would add it to the opened drawing.
    Press({200, 200});  // the button stays held
    MoveTo({220, 210});
    ASSERT_TRUE(Drawing());
    dialogs.answers = {Answer::No};
    dialogs.fileNames = {file};
    Action("mOpen")->trigger();
    EXPECT_FALSE(Drawing());
    EXPECT_EQ(SegmentCount, 3);
    EXPECT_EQ(RecSwf(), MovieOfDocument());
    Release({230, 210});  // the stroke is over: the release adds nothing
    EXPECT_EQ(SegmentCount, 3);
}

struct Damage {
    const char* name;
    // The bytes come in by value, so each kind of damage starts from the undamaged file.
    std::function<std::string(std::string)> spoil;  // from the bytes of a good edit file
};

TEST_F(FileCommands, ADamagedEditFileKeepsTheOpenDocumentUntouched) {
    const QString good = SaveScribbleAs("good.nfla");
    const std::string bytes = ReadText(good.toStdString());
    // Sound gzip around text that isn't a valid drawing, so the failure comes from reading the
    // work text and not from unpacking.
    const std::string notWorkText = Gzip(" 400 \r\n 300 \r\n");
    // The cases fail at different depths: the gzip format, the checksum, the text inside, and what
    // follows a complete first member. Cutting the second member to 12 bytes leaves little more
    // than gzip's ten-byte fixed header.
    const std::vector<Damage> damages = {
        {"not gzip", [](std::string) { return std::string("not an edit file\r\n"); }},
        {"truncated", [](std::string b) { return b.substr(0, b.size() / 2); }},
        {"bad CRC",
         [](std::string b) {
             // A gzip member ends in eight bytes, four of CRC and then four of length. Six from
             // the end is inside the CRC, so the data still unpacks and just the checksum is
             // wrong.
             b[b.size() - 6] ^= 0x55;
             return b;
         }},
        {"empty", [](std::string) { return std::string(); }},
        {"invalid work text", [&](std::string) { return notWorkText; }},
        // Past the end of the work text, where no line of it is wrong.
        {"a second member cut short",
         [](std::string b) { return b + Gzip(" 1 \r\n").substr(0, 12); }},
        {"a second member with a bad CRC",
         [](std::string b) {
             // Gzip allows several members in a row. A reader that stopped after the first would
             // accept this file, as the first one is whole.
             std::string second = Gzip(" 1 \r\n");
             second[second.size() - 6] ^= 0x55;
             return b + second;
         }},
        {"junk after the last member", [](std::string b) { return b + "junk"; }},
    };
    // Makes the open drawing differ from good.nfla and sets Modified, so both a lost change and a
    // quiet reload of the file would show.
    Drag({{300, 10}, {320, 30}});
    const Saved before = SavedPart();
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const QString file = InFolder("damaged.nfla");
        WriteBytes(file.toStdString(), damage.spoil(bytes));
        // Cleared on each pass so that the count of one below belongs to this damage alone.
        dialogs.messages.clear();
        dialogs.answers = {Answer::No};
        dialogs.fileNames = {file};
        Action("mOpen")->trigger();
        EXPECT_EQ(SavedPart(), before);
        EXPECT_TRUE(Modified);
        EXPECT_EQ(FilePath, good.toStdString());
        EXPECT_EQ(FileName, "good.nfla");
        EXPECT_EQ(ShownTitle(), Title + QStringLiteral(" - good.nfla*"));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].contains(file));
        EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("開けませんでした")));
    }
}

TEST_F(FileCommands, AFailedSaveKeepsModifiedAndThePreviousFile) {
    const QString file = SaveScribbleAs("drawing.nfla");
    const std::vector<std::uint8_t> previous = ReadBytes(file.toStdString());
    Drag({{200, 200}, {250, 250}});

    const std::filesystem::path appFolder = AppFolder;
    AppFolder = folder.path() / "gone";  // work cannot be written
    Action("mSave2")->trigger();
    // Put back before the checks, since a failing ASSERT leaves the test at once and would keep
    // the global pointing at the missing folder.
    AppFolder = appFolder;
    EXPECT_TRUE(Modified);
    EXPECT_EQ(ReadBytes(file.toStdString()), previous);
    ASSERT_EQ(dialogs.messages.size(), 1u);

    // A path that runs through an ordinary file can't be created, whatever the user's permissions
    // are.
    WriteBytes(folder.path() / "plain", "a file, not a folder");
    const QString unwritable = InFolder("plain/drawing.nfla");
    dialogs.fileNames = {unwritable};
    Action("mSave")->trigger();
    EXPECT_TRUE(Modified);
    // A Save As that fails doesn't take over the new name: the document still belongs to its
    // earlier file.
    EXPECT_EQ(FilePath, file.toStdString());
    EXPECT_EQ(ShownTitle(), Title + QStringLiteral(" - drawing.nfla*"));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[1].contains(unwritable));
}

TEST_F(FileCommands, ExportCopiesTheMovieOnDiskEvenAfterClear) {
    Scribble();
    // Read before the Clear, because the export is expected to copy these bytes from the disk and
    // not to build a movie of the blank drawing.
    const std::vector<std::uint8_t> movie = ReadBytes(MovieFilePath().string());
    ASSERT_FALSE(movie.empty());
    Action("mClear")->trigger();
    dialogs.fileNames = {InFolder("out.swf")};
    Action("mFlash")->trigger();
    EXPECT_EQ(ReadBytes(InFolder("out.swf").toStdString()), movie);
    EXPECT_TRUE(dialogs.messages.empty());
    const ScriptedDialogs::FileDialog& shown = dialogs.fileDialogs.back();
    EXPECT_TRUE(shown.save);
    EXPECT_EQ(shown.settings.title, QStringLiteral("フラッシュ形式で出力"));
    EXPECT_EQ(shown.settings.filter, QStringLiteral("フラッシュ形式(*.swf)"));
    EXPECT_EQ(shown.settings.fileName, QStringLiteral("無題.swf"));
    EXPECT_EQ(shown.settings.defaultSuffix, QStringLiteral("swf"));
    EXPECT_EQ(ShownTitle(), Untitled + QStringLiteral("*"));
}

// What the window says when the file system refuses: the file, then why, in Japanese only.
TEST_F(FileCommands, RefusedWritesAreToldWithTheirReasonInJapanese) {
    Scribble();
    WriteBytes(InFolder("read-only.nfla").toStdString(), "old");
    std::filesystem::permissions(InFolder("read-only.nfla").toStdString(),
                                 std::filesystem::perms::owner_read);
    std::filesystem::create_directory(InFolder("folder.swf").toStdString());
    // Opening a pipe for writing with no reader can wait for one forever. The case expects a
    // message instead, so the write must not block.
    mkfifo(InFolder("pipe.png").toStdString().c_str(), 0600);
    const struct {
        QAction* item;
        QString path;
        const char* why;
    } cases[] = {
        {Action("mSave"), InFolder("read-only.nfla"), "（読み取り専用のファイルです）"},
        {Action("mFlash"), InFolder("folder.swf"), "（フォルダです）"},
        {Action("mSvg"), InFolder("missing/a.svg"),
         "（同じフォルダにファイルを作れません（ファイルがありません））"},
        {Action("mPng"), InFolder("pipe.png"),
         "（名前付きパイプから読み出すプログラムがありません）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs.messages.clear();
        dialogs.fileNames = {c.path};
        c.item->trigger();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        // The whole message is compared, so a system error text in another language would fail the
        // test, not just a missing reason.
        EXPECT_EQ(dialogs.messages[0],
                  QStringLiteral("ファイル %1 に書き込めませんでした。\r\n").arg(c.path) +
                      QString::fromUtf8(c.why));
    }
    EXPECT_EQ(ReadText(InFolder("read-only.nfla").toStdString()), "old");
}

TEST_F(FileCommands, ExportWithoutAMovieOrToAnUnwritablePlaceSaysSo) {
    // Nothing has been drawn yet, so there is no rec.swf to copy. The message names that source,
    // and no empty target is left behind.
    dialogs.fileNames = {InFolder("out.swf")};
    Action("mFlash")->trigger();
    EXPECT_FALSE(std::filesystem::exists(InFolder("out.swf").toStdString()));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("rec.swf")));

    // Now the source exists, so the failure moves to the target and the message names the target.
    Scribble();
    dialogs.fileNames = {InFolder("missing/out.swf")};
    Action("mFlash")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[1].contains(InFolder("missing/out.swf")));
}

TEST_F(FileCommands, NoExportReplacesTheOpenEditFileWhateverItsName) {
    const QString file = SaveScribbleAs("own.nfla");
    const std::vector<std::uint8_t> saved = ReadBytes(file.toStdString());
    // The link's target is relative and is resolved from the link's own folder, where own.nfla
    // lies.
    std::filesystem::create_symlink("own.nfla", InFolder("link.swf").toStdString());
    // A hard link has its own path with nothing to resolve, so comparing paths can't reveal it;
    // the files themselves must be compared.
    std::filesystem::create_hard_link(file.toStdString(), InFolder("hard.png").toStdString());
    // The folder has to exist for sub/../own.nfla to lead anywhere.
    std::filesystem::create_directory(InFolder("sub").toStdString());
    const QString spellings[] = {file, InFolder("link.swf"), InFolder("hard.png"),
                                 InFolder("sub/../own.nfla")};
    for (QAction* exportItem : {Action("mFlash"), Action("mSvg"), Action("mPng"), Action("mPdf")}) {
        for (const QString& spelling : spellings) {
            SCOPED_TRACE((exportItem->text() + QStringLiteral(" to ") + spelling).toStdString());
            dialogs.messages.clear();
            dialogs.fileNames = {spelling};
            exportItem->trigger();
            EXPECT_EQ(ReadBytes(file.toStdString()), saved);
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_TRUE(dialogs.messages[0].contains(spelling));
            EXPECT_TRUE(
                dialogs.messages[0].contains(QStringLiteral("開いている描画の編集ファイル")));
        }
    }
    // The refusal must also leave the link itself alone; a write that replaced the name would have
    // turned it into an ordinary file.
    EXPECT_TRUE(std::filesystem::is_symlink(InFolder("link.swf").toStdString()));
    EXPECT_EQ(ShownTitle(), Title + QStringLiteral(" - own.nfla"));
    EXPECT_FALSE(Modified);
    // Another file is written as ever.
    dialogs.messages.clear();
    dialogs.fileNames = {InFolder("other.png")};
    Action("mPng")->trigger();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(std::filesystem::exists(InFolder("other.png").toStdString()));
}

// Open, Exit and Close against the three answers to the prompt.
TEST_F(FileCommands, OpenWithUnsavedChanges) {
    const QString file = SaveScribbleAs("drawing.nfla");
    Drag({{200, 200}, {250, 250}});

    dialogs.answers = {Answer::Cancel};
    Action("mOpen")->trigger();
    // The one dialog is the Save As of SaveScribbleAs: Cancel stops the Open before it asks for a
    // file.
    EXPECT_EQ(dialogs.fileDialogs.size(), 1u);

    // Yes runs Save As with its dialog even with a file; cancelling it stops the Open.
    dialogs.answers = {Answer::Yes};
    dialogs.fileNames = {std::nullopt};
    Action("mOpen")->trigger();
    ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
    EXPECT_TRUE(dialogs.fileDialogs[1].save);
    EXPECT_TRUE(Modified);

    dialogs.answers = {Answer::Yes};
    // The names are used in order, the first by the Save As and the second by the Open, which
    // makes dialogs three and four.
    dialogs.fileNames = {InFolder("copy.nfla"), file};
    Action("mOpen")->trigger();
    ASSERT_EQ(dialogs.fileDialogs.size(), 4u);
    EXPECT_FALSE(dialogs.fileDialogs[3].save);
    EXPECT_TRUE(std::filesystem::exists(InFolder("copy.nfla").toStdString()));
    // The copy got three lines, but drawing.nfla was saved with two, so 3 shows that the file
    // chosen in the Open dialog was read.
    EXPECT_EQ(SegmentCount, 3);
    EXPECT_EQ(FileName, "drawing.nfla");

    Drag({{200, 200}, {250, 250}});
    dialogs.answers = {Answer::No};
    dialogs.fileNames = {std::nullopt};
    Action("mOpen")->trigger();
    // No goes straight to the Open dialog, the fifth. Cancelling that one keeps the unsaved third
    // line, hence SegmentCount 4.
    EXPECT_EQ(dialogs.fileDialogs.size(), 5u);
    EXPECT_TRUE(Modified);
    EXPECT_EQ(SegmentCount, 4);
}

class ClosingWith : public FileCommands, public ::testing::WithParamInterface<bool> {
  protected:
    // Exit from the menu, or closing the window.
    void Leave() {
        // True takes the menu's Exit and false closes the window. Each TEST_P here runs once for
        // both, so the two ways out must behave the same.
        if (GetParam()) {
            Action("mEnd")->trigger();
        } else {
            form->close();
        }
    }
};

TEST_P(ClosingWith, NoChangesEndsWithoutAsking) {
    Drag({{10, 10}, {10, 10}});  // a click that changed nothing leaves the drawing as it was
    Leave();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_P(ClosingWith, CancelKeepsTheProgramOpen) {
    Scribble();
    dialogs.answers = {Answer::Cancel};
    Leave();
    EXPECT_TRUE(Open());
    EXPECT_EQ(dialogs.questions.size(), 1u);
}

TEST_P(ClosingWith, NoEndsWithoutSavingAndAsksOnce) {
    Scribble();
    dialogs.answers = {Answer::No};
    Leave();
    EXPECT_FALSE(Open());
    // Exactly one question, so a way out that passes through more than one check must not ask
    // again.
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(dialogs.fileDialogs.empty());
}

TEST_P(ClosingWith, YesSavesInPlaceWhenTheDocumentHasAFile) {
    const QString file = SaveScribbleAs("drawing.nfla");
    Drag({{200, 200}, {250, 250}});
    dialogs.answers = {Answer::Yes};
    Leave();
    EXPECT_FALSE(Open());
    // Unlike Open, where Yes shows Save As even for a document with a file, leaving saves in
    // place: the one dialog is the first Save As.
    EXPECT_EQ(dialogs.fileDialogs.size(), 1u);
    std::string text;
    WriteWorkText(text);
    EXPECT_EQ(GunzipFile(file.toStdString()), text);
}

TEST_P(ClosingWith, YesThenACancelledDialogKeepsTheProgramOpen) {
    Scribble();
    dialogs.answers = {Answer::Yes};
    dialogs.fileNames = {std::nullopt};
    Leave();
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Modified);
}

TEST_P(ClosingWith, YesThenAFailedSaveKeepsTheProgramOpen) {
    Scribble();
    dialogs.answers = {Answer::Yes};
    dialogs.fileNames = {InFolder("missing/drawing.nfla")};
    Leave();
    EXPECT_TRUE(Open());
    // The failure is told once, and it stops the close, so the drawing isn't lost.
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_P(ClosingWith, YesAndANewFileSavesThenEnds) {
    Scribble();
    dialogs.answers = {Answer::Yes};
    dialogs.fileNames = {InFolder("new.nfla")};
    Leave();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(std::filesystem::exists(InFolder("new.nfla").toStdString()));
}

// Bool() supplies false and true, and the lambda turns them into the test name endings Close and
// Exit.
INSTANTIATE_TEST_SUITE_P(ExitAndClose, ClosingWith, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Exit" : "Close"; });

TEST(CommandLine, TakesNothingOneFileOrTheVersionOption) {
    EXPECT_EQ(ReadCommandLine({}).action, CommandLine::Action::Run);
    EXPECT_TRUE(ReadCommandLine({}).path.isEmpty());
    EXPECT_EQ(ReadCommandLine({"--version"}).action, CommandLine::Action::PrintVersion);
    const CommandLine file = ReadCommandLine({"some.nfla"});
    EXPECT_EQ(file.action, CommandLine::Action::Run);
    // A relative name comes back as an absolute path, so it no longer depends on the current
    // folder.
    EXPECT_TRUE(file.path.startsWith('/'));
    EXPECT_TRUE(file.path.endsWith(QStringLiteral("/some.nfla")));
    EXPECT_EQ(ReadCommandLine({"a.nfla", "b.nfla"}).action, CommandLine::Action::ShowUsage);
    EXPECT_EQ(VersionText(), QStringLiteral("ヌビロ式フラッシュ 0.1.1"));
}

using PathArgument = FileCommands;

TEST_F(PathArgument, OpensTheFileWithoutAPrompt) {
    const QString file = SaveScribbleAs("drawing.nfla");
    const Saved saved = SavedPart();
    // Plays a restart within one process: the document is global, so it is wiped before the new
    // form is built, and what SavedPart finds afterwards can come just from the file.
    ZeroDocumentState();
    form = std::make_unique<Form1>(dialogs);
    form->show();
    form->StartUp(ReadCommandLine({file}).path);
    EXPECT_EQ(SavedPart(), saved);
    EXPECT_EQ(ShownTitle(), Title + QStringLiteral(" - drawing.nfla"));
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(Controls().Display->Movie().toStdString(), MovieFilePath().string());
}

TEST_F(PathArgument, ABadPathGetsTheMessageOfOpen) {
    const QString missing = InFolder("missing.nfla");
    // The same missing file is given first as the start-up path and then through the Open dialog,
    // so the two messages can be compared word for word.
    form->StartUp(missing);
    dialogs.fileNames = {missing};
    Action("mOpen")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0], dialogs.messages[1]);
    EXPECT_TRUE(dialogs.messages[0].contains(missing));
    EXPECT_EQ(ShownTitle(), Untitled);
    // Still the empty document, with index 0 and no lines.
    EXPECT_EQ(SegmentCount, 1);
}

}  // namespace
}  // namespace nubiro::testing
