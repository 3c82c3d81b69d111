// "新規(N)", "最近使ったファイル(R)" and edit files dropped on the window, with scripted answers to
// the question about unsaved changes.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "ui/recent_files.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

// The tests run the New, Open and recent file commands and send drops to the window, using real
// files in a temporary folder. Each queues answers and file names in dialogs before a command,
// then reads the questions and messages recorded there and the document's globals. SavedDrawing
// leaves a blank, unmodified window, so a test that wants the question about unsaved changes has
// to draw again first.
class OtherWays : public WindowTest {
  protected:
    QString InFolder(const QString& name) const {
        return QString::fromStdString((folder.path() / name.toStdString()).string());
    }

    // A drawing of one line saved under name, then a blank window again.
    QString SavedDrawing(const QString& name) {
        Drag({{10, 10}, {50, 40}});
        // Assigned and not appended, so that a name left over from an earlier step cannot be taken
        // for this save.
        dialogs.fileNames = {InFolder(name)};
        Action("mSave")->trigger();
        Action("mNew")->trigger();  // saved: nothing to ask
        return InFolder(name);
    }

    // The recent files' items as the menu shows them, without the clearing item.
    std::vector<QAction*> RecentItems() const {
        // The items before the separator are the files or, when there are none, a single disabled
        // placeholder; a size of 1 therefore does not prove that a file is listed.
        std::vector<QAction*> items;
        for (QAction* item : Menu("mRecent")->actions()) {
            if (item->isSeparator()) break;
            items.push_back(item);
        }
        return items;
    }

    QAction* ClearItem() const { return Menu("mRecent")->actions().back(); }

    void Restart() {
        // The old form goes before the document's globals are zeroed, and the new one comes after,
        // so it finds them as a new process would. The recent files are not reset here, which lets
        // a test see whether they were kept.
        form.reset();
        ZeroDocumentState();
        form = std::make_unique<Form1>(dialogs);
        form->show();
    }

    // The drag enters the window and, when it is taken, is dropped.
    bool DropOnWindow(const QList<QUrl>& urls) {
        // The events hold only a pointer to this data, so it has to outlive both of them.
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = OnCanvas({50, 50});
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        // As in a real drag, a refused enter is never followed by a drop. The result tells whether
        // the window took the drop, not whether the file was opened.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        QApplication::processEvents();
        return drop.isAccepted();
    }
};

TEST_F(OtherWays, NewAsksAsOpenDoesThenGivesABlankDrawingWithAFreshHistory) {
    const QString file = SavedDrawing(QStringLiteral("sky.nfla"));
    dialogs.answers = {Answer::No};
    dialogs.fileNames = {file};
    Action("mOpen")->trigger();
    Drag({{100, 100}, {150, 80}});
    ASSERT_EQ(SegmentCount, 3);

    // Questions are counted from here on: one for the cancelled New, one for the New answered No.
    dialogs.questions.clear();
    dialogs.answers = {Answer::Cancel};
    QTest::keyClick(Window(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0],
              QStringLiteral("ファイル sky.nfla の内容は変更されてます。\r\n変更を保存しますか？"));
    EXPECT_EQ(SegmentCount, 3);

    dialogs.answers = {Answer::No};
    Action("mNew")->trigger();
    EXPECT_EQ(SegmentCount, 1);
    EXPECT_TRUE(FilePath.empty());
    EXPECT_FALSE(Modified);
    EXPECT_EQ(ShownTitle(), QStringLiteral("ヌビロ式フラッシュ - 無題"));
    EXPECT_EQ(CanvasWidth, 400);
    EXPECT_FALSE(Action("mUndo")->isEnabled());
    EXPECT_EQ(Menu("mFile")->actions().front(), Action("mNew"));
    // Nothing to save: no question.
    Action("mNew")->trigger();
    // Still the two from before; a third would mean that a blank drawing had been asked about.
    EXPECT_EQ(dialogs.questions.size(), 2u);
}

TEST_F(OtherWays, RecentFilesAreTheLastEightNewestFirstAcrossARestart) {
    EXPECT_EQ(RecentItems().size(), 1u);  // "（なし）"
    EXPECT_FALSE(RecentItems()[0]->isEnabled());
    EXPECT_FALSE(ClearItem()->isEnabled());
    std::vector<QString> files;
    for (int i = 0; i < 10; ++i) files.push_back(SavedDrawing(QStringLiteral("d%1.nfla").arg(i)));
    // Opening one brings it to the front.
    dialogs.fileNames = {files[4]};
    Action("mOpen")->trigger();

    Restart();
    const std::vector<QAction*> items = RecentItems();
    // Saving d0 to d9 leaves 9 down to 2, as d0 and d1 fall off the end. Opening d4 moves it to
    // the front without a second entry, so the list stays at eight.
    const std::vector<int> expected = {4, 9, 8, 7, 6, 5, 3, 2};
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The number after the ampersand is the item's place in the menu, from 1 to 8, and serves
        // as its access key.
        EXPECT_EQ(items[i]->text(), QStringLiteral("&%1 d%2.nfla").arg(i + 1).arg(expected[i]));
        EXPECT_EQ(items[i]->toolTip(),
                  QDir::toNativeSeparators(QString::fromStdString(folder.path().string())));
    }
    EXPECT_EQ(ClearItem()->text(), QStringLiteral("一覧をクリア(&C)"));

    // Index 2 in the expected order is d8. The menu is read afresh afterwards, because picking an
    // item changes the order.
    items[2]->trigger();  // d8.nfla
    EXPECT_EQ(FilePath, files[8].toStdString());
    EXPECT_EQ(SegmentCount, 2);
    EXPECT_EQ(RecentItems()[0]->text(), QStringLiteral("&1 d8.nfla"));

    ClearItem()->trigger();
    Restart();
    // Checked after another restart, so the clearing must have been stored and not only shown. The
    // one item left in the menu is the placeholder.
    EXPECT_TRUE(RecentFiles().isEmpty());
    EXPECT_EQ(RecentItems().size(), 1u);
}

TEST_F(OtherWays, AFileThatIsGoneIsToldAndLeavesTheList) {
    const QString kept = SavedDrawing(QStringLiteral("kept.nfla"));
    const QString gone = SavedDrawing(QStringLiteral("gone.nfla"));
    QFile::remove(gone);
    // With unsaved work in the window, the absence of a question below shows that the missing file
    // is noticed before anything is asked.
    Drag({{10, 10}, {20, 20}});
    // Deleting the file does not shorten the list by itself; the entry goes when it is picked.
    // Saved last, it stands first.
    ASSERT_EQ(RecentItems().size(), 2u);
    RecentItems()[0]->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(
        dialogs.messages[0],
        QStringLiteral("ファイル %1 が見つかりません。\r\n最近使ったファイルの一覧から外しました。")
            .arg(gone));
    EXPECT_TRUE(dialogs.questions.empty());  // the drawing stays as it was
    EXPECT_TRUE(Modified);
    EXPECT_EQ(RecentFiles(), QStringList{kept});
}

TEST_F(OtherWays, OneDroppedEditFileOpensAfterTheQuestion) {
    const QString file = SavedDrawing(QStringLiteral("dropped.nfla"));
    Drag({{200, 200}, {250, 220}});
    dialogs.answers = {Answer::Cancel};
    // Taken by the window even though the answer is Cancel; the path stays empty because the line
    // was drawn in a new, unnamed drawing.
    EXPECT_TRUE(DropOnWindow({QUrl::fromLocalFile(file)}));
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(FilePath.empty());

    dialogs.answers = {Answer::No};
    EXPECT_TRUE(DropOnWindow({QUrl::fromLocalFile(file)}));
    EXPECT_EQ(FilePath, file.toStdString());
    // The blank drawing's 1 plus the file's one line: the dropped file replaces the drawing and is
    // not added to it.
    EXPECT_EQ(SegmentCount, 2);
    EXPECT_FALSE(Modified);
}

TEST_F(OtherWays, OtherDropsAreRefused) {
    const QString file = SavedDrawing(QStringLiteral("a.nfla"));
    const QString other = SavedDrawing(QStringLiteral("b.nfla"));
    // The text file really exists, so its refusal below cannot come from a missing file.
    WriteBytes(InFolder(QStringLiteral("notes.txt")).toStdString(), "text");
    // In turn: no file, two edit files at once, a file of another kind, and an address that is not
    // a local file though it ends like an edit file.
    const std::vector<QList<QUrl>> refused = {
        {},
        {QUrl::fromLocalFile(file), QUrl::fromLocalFile(other)},
        {QUrl::fromLocalFile(InFolder(QStringLiteral("notes.txt")))},
        {QUrl(QStringLiteral("https://example.org/a.nfla"))},
    };
    for (const QList<QUrl>& urls : refused) EXPECT_FALSE(DropOnWindow(urls)) << urls.size();
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(FilePath.empty());
}

}  // namespace
}  // namespace nubiro::testing
