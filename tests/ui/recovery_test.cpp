// Crash recovery and two windows at once, through the window: the recovery copy written after a
// change and removed on save and at the end, the start-up offer of a copy left behind and what
// each answer does, and the real program killed while it runs, then offered and restored here.
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QStatusBar>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "files/file_bytes.h"
#include "files/recovery_copy.h"
#include "files/work_text.h"
#include "ui/app_folder_claim.h"
#include "ui/file_failure_text.h"
#include "ui/recovery_session.h"
#include "ui/session_lock.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

namespace fs = std::filesystem;

const QString Title = QStringLiteral("ヌビロ式フラッシュ");
const QString Question =
    QStringLiteral("前回終了時に保存されていない描画があります。復元しますか？");
// True once the condition holds, the events of the window handled meanwhile; false when it still
// does not after a few seconds.
bool Eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == extension) found.push_back(entry.path());
    }
    return found;
}

std::vector<fs::path> Copies() { return FilesIn(RecoveryFolder(), ".nfla"); }

// The one recovery copy there is, read; nothing while there is none, or more than one.
std::optional<RecoverySnapshot> OnlyCopy() {
    const auto copies = Copies();
    RecoverySnapshot snapshot;
    if (copies.size() != 1 || !DecodeRecoveryCopy(ReadText(copies[0]), snapshot).ok) return {};
    return snapshot;
}

std::string WorkTextNow() {
    std::string text;
    WriteWorkText(text);
    return text;
}

class Recovery : public WindowTest {
  protected:
    void Lines() {
        Controls().ToolButtons[1]->setChecked(true);
        Drag({{10, 20}, {60, 40}});
        Drag({{100, 100}, {150, 80}});
    }

    QString SaveAs(const char* name) {
        dialogs.fileNames.push_back(InFolder(name));
        Action("mSave")->trigger();
        return InFolder(name);
    }

    // A copy as a session that has ended badly leaves it: no lock beside it.
    fs::path LeaveCopy(const std::string& filePath, std::int64_t time, const char* id = "gone") {
        RecoverySnapshot snapshot;
        TakeRecoveryDrawing(time, snapshot);
        snapshot.note.filePath = filePath;
        std::string bytes;
        EXPECT_TRUE(WriteRecoveryCopy(snapshot, AppendingTo(bytes)).ok);
        fs::create_directories(RecoveryFolder());
        const fs::path copy = RecoveryFolder() / (std::string(id) + ".nfla");
        std::ofstream(copy, std::ios::binary) << bytes;
        return copy;
    }
};

TEST_F(Recovery, ACopyFollowsAChangeAndGoesOnSaveAndAtTheEnd) {
    EXPECT_TRUE(Copies().empty());
    Lines();
    const auto movie = RecSwf();
    ASSERT_TRUE(Eventually([&] { return OnlyCopy() && OnlyCopy()->workText == WorkTextNow(); }));
    EXPECT_EQ(OnlyCopy()->note.filePath, "");
    EXPECT_EQ(FilesIn(RecoveryFolder(), ".lock").size(), 1u);
    EXPECT_EQ(RecSwf(), movie);  // the movie is the stroke's, untouched by the copy

    const QString file = SaveAs("drawing.nfla");
    ASSERT_FALSE(Modified);
    EXPECT_TRUE(Eventually([&] { return Copies().empty(); }));
    const std::string saved = ReadText(file.toStdString());
    const std::string work = ReadText(AppFolder / "work");

    // The next change brings the copy back, now belonging to the file; the user's edit file
    // and work stay as the save left them.
    Drag({{200, 150}, {220, 160}});
    ASSERT_TRUE(Eventually([&] { return OnlyCopy() && OnlyCopy()->workText == WorkTextNow(); }));
    EXPECT_EQ(OnlyCopy()->note.filePath, file.toStdString());
    EXPECT_EQ(ReadText(file.toStdString()), saved);
    EXPECT_EQ(ReadText(AppFolder / "work"), work);

    // A clean end leaves nothing behind, not even the lock.
    Modified = false;
    form.reset();
    EXPECT_TRUE(fs::is_empty(RecoveryFolder()));
}

TEST_F(Recovery, ClearOpenAndTheEraserAreChangesToo) {
    Lines();
    const QString file = SaveAs("drawing.nfla");
    EXPECT_TRUE(Eventually([&] { return Copies().empty(); }));
    Action("mClear")->trigger();
    EXPECT_TRUE(Eventually([&] { return OnlyCopy() && OnlyCopy()->workText == WorkTextNow(); }));
    EXPECT_EQ(SegmentCount, 1);

    dialogs.answers = {Answer::No};  // Clear can be undone: it is an unsaved change
    dialogs.fileNames.push_back(file);
    Action("mOpen")->trigger();
    ASSERT_GT(SegmentCount, 1);
    ASSERT_TRUE(Eventually([&] { return OnlyCopy() && OnlyCopy()->workText == WorkTextNow(); }));
    EXPECT_EQ(OnlyCopy()->note.filePath, file.toStdString());

    // Erasing marks a segment without changing the work text; the copy keeps the mark.
    Controls().ToolButtons[2]->setChecked(true);
    Drag({{55, 35}, {56, 36}});  // the end of the first line
    ASSERT_TRUE(Erased[1]);
    EXPECT_TRUE(Eventually(
        [&] { return OnlyCopy() && OnlyCopy()->note.erased == std::vector<std::int32_t>{1}; }));
}

TEST_F(Recovery, YesRestoresTheDrawingAsItsFileWithChanges) {
    Lines();
    Erased[1] = true;
    const std::string text = WorkTextNow();
    const std::string file = (folder.path() / "picture.nfla").string();
    const fs::path copy = LeaveCopy(file, 1700000000);
    const auto shown = MovieOfDocument();
    Action("mClear")->trigger();
    ASSERT_EQ(SegmentCount, 1);

    dialogs.answers = {Answer::Yes};
    form->StartUp(QString());
    ASSERT_EQ(dialogs.questions.size(), 1u);
    const QString time =
        QDateTime::fromSecsSinceEpoch(1700000000).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    EXPECT_EQ(dialogs.questions[0],
              Question + QStringLiteral("\r\nファイル: picture.nfla\r\nフォルダ: ") +
                  QString::fromStdString(folder.path().string()) + QStringLiteral("\r\n日時: ") +
                  time + QStringLiteral("\r\n線の数: 1"));
    EXPECT_EQ(dialogs.questionCaptions[0].yes, QStringLiteral("復元"));
    EXPECT_EQ(dialogs.questionCaptions[0].no, QStringLiteral("破棄"));
    EXPECT_EQ(dialogs.questionCaptions[0].cancel, QStringLiteral("次回まで残す"));
    EXPECT_EQ(WorkTextNow(), text);
    EXPECT_TRUE(Erased[1]);
    EXPECT_EQ(RecSwf(), shown);
    EXPECT_EQ(FilePath, file);
    EXPECT_EQ(FileName, "picture.nfla");
    EXPECT_EQ(ShownTitle(), Title + QStringLiteral(" - picture.nfla*"));
    EXPECT_TRUE(Modified);
    EXPECT_FALSE(fs::exists(copy));
    // Unsaved also after a stroke taken back: the restored state is not its file's.
    Drag({{300, 200}, {320, 210}});
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(WorkTextNow(), text);
    EXPECT_TRUE(Modified);
    // The restored drawing is this session's now: its own copy follows.
    EXPECT_TRUE(Eventually([&] { return OnlyCopy() && OnlyCopy()->note.filePath == file; }));
}

// Two copies after a crash are told apart by their file, folder, time and lines, and by their
// place among the offers; each is kept for the next start when the answer says so.
TEST_F(Recovery, SeveralOffersTellTheirCopiesApart) {
    Lines();
    const fs::path older = LeaveCopy("", 1700000000, "older");
    Drag({{200, 200}, {220, 230}});
    const std::string file = (folder.path() / "sub" / "sea.nfla").string();
    const fs::path newer = LeaveCopy(file, 1700000600, "newer");
    fs::last_write_time(older, fs::last_write_time(newer) - std::chrono::hours(1));
    Action("mClear")->trigger();

    dialogs.answers = {Answer::Cancel, Answer::Cancel};
    form->StartUp(QString());
    ASSERT_EQ(dialogs.questions.size(), 2u);
    auto at = [](std::int64_t seconds) {
        return QDateTime::fromSecsSinceEpoch(seconds).toString(
            QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    };
    EXPECT_EQ(dialogs.questions[0],
              Question + QStringLiteral(" (1 / 2)\r\nファイル: sea.nfla\r\nフォルダ: ") +
                  QString::fromStdString((folder.path() / "sub").string()) +
                  QStringLiteral("\r\n日時: ") + at(1700000600) + QStringLiteral("\r\n線の数: 3"));
    EXPECT_EQ(dialogs.questions[1], Question +
                                        QStringLiteral(" (2 / 2)\r\nファイル: 無題\r\n日時: ") +
                                        at(1700000000) + QStringLiteral("\r\n線の数: 2"));
    for (const AnswerCaptions& captions : dialogs.questionCaptions) {
        EXPECT_EQ(captions.cancel, QStringLiteral("次回まで残す"));
    }
    EXPECT_TRUE(fs::exists(older));
    EXPECT_TRUE(fs::exists(newer));
}

TEST_F(Recovery, EachAnswerAndADamagedCopy) {
    Lines();
    const struct {
        const char* name;
        std::vector<Answer> answers;
        bool damaged;
        bool copyStays;
        std::size_t messages;
    } cases[] = {
        {"No discards the copy", {Answer::No}, false, false, 0},
        {"Cancel keeps it for the next start", {Answer::Cancel}, false, true, 0},
        {"a damaged copy is set aside with a message", {}, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Action("mClear")->trigger();
        Lines();
        const fs::path copy = LeaveCopy("", 1700000000);
        if (c.damaged) std::ofstream(copy, std::ios::binary | std::ios::trunc) << "not gzip";
        Action("mClear")->trigger();
        dialogs.questions.clear();
        dialogs.messages.clear();
        dialogs.answers = {c.answers.begin(), c.answers.end()};
        form->StartUp(QString());
        EXPECT_EQ(dialogs.questions.size(), c.answers.size());
        if (!dialogs.questions.empty()) {
            EXPECT_TRUE(
                dialogs.questions[0].contains(QStringLiteral("\r\nファイル: 無題\r\n日時: ")));
        }
        EXPECT_EQ(dialogs.messages.size(), c.messages);
        EXPECT_EQ(SegmentCount, 1);  // the blank drawing stays
        EXPECT_EQ(fs::exists(copy), c.copyStays);
        if (c.damaged) {
            EXPECT_TRUE(fs::exists(copy.string() + ".damaged"));
            EXPECT_TRUE(dialogs.messages[0].contains(QString::fromStdString(copy.string())));
            // Set aside: never offered again.
            form->StartUp(QString());
            EXPECT_EQ(dialogs.messages.size(), 1u);
            fs::remove(copy.string() + ".damaged");
        }
        fs::remove(copy);
    }
}

TEST_F(Recovery, TheCopyOfASessionStillRunningIsNotOffered) {
    Lines();
    const fs::path copy = LeaveCopy("", 1);
    const auto lock = TakeSessionLock(fs::path(copy).replace_extension(".lock"));
    ASSERT_TRUE(lock);
    form->StartUp(QString());
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(fs::exists(copy));
}

// A session killed before its first copy leaves only its lock, which the next start clears.
TEST_F(Recovery, ALockWithoutACopyIsClearedOnceItsSessionHasEnded) {
    fs::create_directories(RecoveryFolder());
    const fs::path lock = RecoveryFolder() / "1-2.lock";
    std::ofstream(lock) << "999999999\nnubiro-flash\n\n";  // a process number nobody has
    form->StartUp(QString());
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_FALSE(fs::exists(lock));
}

// With a file on the command line: first the offer, then the file, as Open opens it, with the
// usual question about the restored drawing's unsaved changes.
TEST_F(Recovery, StartUpOffersFirstThenOpensTheFileNamed) {
    Lines();
    const QString file = SaveAs("drawing.nfla");
    const std::string saved = WorkTextNow();
    Action("mClear")->trigger();
    Drag({{5, 5}, {50, 5}});
    LeaveCopy("", 1);
    Action("mClear")->trigger();
    dialogs.questions.clear();
    dialogs.answers = {Answer::Yes, Answer::No};
    form->StartUp(file);
    ASSERT_EQ(dialogs.questions.size(), 2u);
    EXPECT_TRUE(dialogs.questions[0].startsWith(Question));
    EXPECT_TRUE(dialogs.questions[1].contains(QStringLiteral("変更を保存しますか")));
    EXPECT_EQ(WorkTextNow(), saved);
    EXPECT_EQ(FilePath, file.toStdString());
    EXPECT_FALSE(Modified);
}

// The newest copy is offered first; once one is restored, the rest wait for the next start.
TEST_F(Recovery, SeveralCopiesAreOfferedNewestFirst) {
    Lines();
    const fs::path older = LeaveCopy("/a/older.nfla", 100, "older");
    fs::last_write_time(older, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const fs::path newer = LeaveCopy("/a/newer.nfla", 200, "newer");
    dialogs.answers = {Answer::No, Answer::Yes};
    form->StartUp(QString());
    ASSERT_EQ(dialogs.questions.size(), 2u);
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("newer.nfla")));
    EXPECT_TRUE(dialogs.questions[1].contains(QStringLiteral("older.nfla")));
    EXPECT_EQ(FilePath, "/a/older.nfla");
    EXPECT_FALSE(fs::exists(older));
    EXPECT_FALSE(fs::exists(newer));
}

// The real program, started from a copy of its file in the test's folder so that its AppFolder
// is there too, and killed at the end if still running.
class RunningProgram {
  public:
    RunningProgram(const fs::path& folder, const QStringList& arguments) {
        const fs::path built =
            QCoreApplication::applicationDirPath().toStdString() + "/nubiro-flash";
        if (!fs::exists(built)) return;
        fs::create_directories(folder / "bin");
        fs::copy_file(built, folder / "bin" / "nubiro-flash");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The test's own home and per-user folders, never the user's.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            environment.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
        }
        process_.setProcessEnvironment(environment);
        process_.start(QString::fromStdString((folder / "bin" / "nubiro-flash").string()),
                       arguments);
        started_ = process_.waitForStarted(10000);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram() { Kill(); }

    bool Started() const { return started_; }

    // As a crash would: nothing of the program's own clean-up runs. Waiting reaps it, so that
    // its process number names no process any more.
    void Kill() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(10000);
    }

  private:
    QProcess process_;
    bool started_ = false;
};

TEST_F(Recovery, AProgramKilledAfterAChangeIsOfferedAndRestoredAtTheNextStart) {
    Lines();
    const QString file = SaveAs("drawing.nfla");
    const std::string text = WorkTextNow();
    Action("mClear")->trigger();
    EXPECT_TRUE(Eventually([&] { return Copies().size() == 1u; }));  // this window's own

    RunningProgram program(folder.path(), {file});
    if (!program.Started()) GTEST_SKIP() << "no program beside the tests";
    // Opening the file is a change: the program's copy follows.
    EXPECT_TRUE(Eventually([&] { return Copies().size() == 2u; }));
    EXPECT_TRUE(Eventually([&] { return FilesIn(RecoveryFolder(), ".lock").size() == 2u; }));

    // While it runs, its copy is its own.
    form->StartUp(QString());
    EXPECT_TRUE(dialogs.questions.empty());

    program.Kill();
    dialogs.answers = {Answer::Yes};
    form->StartUp(QString());
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(dialogs.questions[0].startsWith(Question));
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("ファイル: drawing.nfla")));
    EXPECT_EQ(WorkTextNow(), text);
    EXPECT_EQ(FilePath, file.toStdString());
    EXPECT_EQ(ShownTitle(), Title + QStringLiteral(" - drawing.nfla*"));
    EXPECT_TRUE(Modified);
    // The dead session's copy and lock are gone; only this window's remain.
    EXPECT_TRUE(Eventually([&] { return Copies().size() == 1u; }));
    EXPECT_EQ(FilesIn(RecoveryFolder(), ".lock").size(), 1u);
}

TEST_F(Recovery, ASecondWindowKeepsItsMovieAndWorkApart) {
    Lines();
    const QString file = SaveAs("drawing.nfla");
    const fs::path shared = folder.path() / "bin";
    // A private folder of a window that ended badly, to be swept away.
    const fs::path abandoned = PrivateFoldersPlace() / "abandoned";
    fs::create_directories(abandoned);
    std::ofstream(abandoned / "rec.swf") << "old";

    RunningProgram program(folder.path(), {file});
    if (!program.Started()) GTEST_SKIP() << "no program beside the tests";
    EXPECT_TRUE(
        Eventually([&] { return fs::exists(shared / "rec.swf") && fs::exists(shared / "lock"); }));
    const std::string firstMovie = ReadText(shared / "rec.swf");
    const std::string firstWork = ReadText(shared / "work");
    {
        AppFolder = shared;
        AppFolderClaim claim;
        ASSERT_TRUE(claim.Claim().ok);
        ASSERT_FALSE(claim.PrivateFolder().empty());
        EXPECT_EQ(AppFolder, claim.PrivateFolder());
        EXPECT_EQ(AppFolder.parent_path(), PrivateFoldersPlace());
        EXPECT_FALSE(fs::exists(abandoned));

        // This window's stroke, save and export use its own folder only.
        Drag({{200, 150}, {220, 160}});
        SaveAs("second.nfla");
        dialogs.fileNames.push_back(InFolder("second.swf"));
        Action("mFlash")->trigger();
        EXPECT_EQ(ReadText(folder.path() / "second.swf"), ReadText(AppFolder / "rec.swf"));
        EXPECT_NE(ReadText(folder.path() / "second.swf"), firstMovie);
        EXPECT_EQ(ReadText(shared / "rec.swf"), firstMovie);
        EXPECT_EQ(ReadText(shared / "work"), firstWork);
        EXPECT_NE(ReadText(AppFolder / "work"), firstWork);
    }
    const auto places = FilesIn(PrivateFoldersPlace(), "");
    EXPECT_TRUE(places.empty()) << "the private folder stays: " << places[0];

    // Once the first window is gone, even killed, its folder is free again.
    program.Kill();
    AppFolder = shared;
    AppFolderClaim claim;
    ASSERT_TRUE(claim.Claim().ok);
    EXPECT_TRUE(claim.PrivateFolder().empty());
    EXPECT_EQ(AppFolder, shared);
}

// Windows start at the same moment: one that has taken its lock but not yet made its folder, or
// has both, keeps them; only what a window that no longer runs left behind goes.
TEST_F(Recovery, AnotherWindowsPrivateFolderIsNeverSweptAway) {
    const fs::path place = PrivateFoldersPlace();
    fs::create_directories(place);
    const auto starting = TakeSessionLock(place / "starting.lock");
    const auto running = TakeSessionLock(place / "running.lock");
    ASSERT_TRUE(starting && running);
    fs::create_directory(place / "running");
    std::ofstream(place / "running" / "rec.swf") << "movie";
    // A lock whose process is gone, beside its folder.
    fs::create_directory(place / "crashed");
    std::ofstream(place / "crashed.lock") << "2147480000\nnubiro-flash\n\n";
    const auto shared = TakeSessionLock(AppFolder / "lock");  // the first window's
    ASSERT_TRUE(shared);

    const fs::path appFolder = AppFolder;
    {
        AppFolderClaim claim;
        ASSERT_TRUE(claim.Claim().ok);
        EXPECT_EQ(AppFolder.parent_path(), place);
        EXPECT_TRUE(fs::exists(fs::path(AppFolder.string() + ".lock")));
        EXPECT_TRUE(fs::exists(place / "starting.lock"));
        EXPECT_TRUE(fs::exists(place / "running" / "rec.swf"));
        EXPECT_FALSE(fs::exists(place / "crashed"));
        EXPECT_FALSE(fs::exists(place / "crashed.lock"));

        fs::create_directory(place / "starting");  // now it makes its folder
        AppFolder = appFolder;
        AppFolderClaim another;
        ASSERT_TRUE(another.Claim().ok);
        EXPECT_TRUE(fs::exists(place / "starting"));
        EXPECT_NE(AppFolder, claim.PrivateFolder());
    }
    AppFolder = appFolder;
}

// The first window, which keeps AppFolder itself, sweeps away what a crashed second window
// left too; a folder whose window still runs stays.
TEST_F(Recovery, TheFirstWindowRemovesTheFolderOfACrashedSecondOne) {
    const fs::path place = PrivateFoldersPlace();
    fs::create_directories(place / "crashed");
    std::ofstream(place / "crashed" / "rec.swf") << "old";
    std::ofstream(place / "crashed.lock") << "2147480000\nnubiro-flash\n\n";  // nobody's
    const auto running = TakeSessionLock(place / "running.lock");
    ASSERT_TRUE(running);
    fs::create_directory(place / "running");

    const fs::path appFolder = AppFolder;
    {
        AppFolderClaim claim;
        ASSERT_TRUE(claim.Claim().ok);
        EXPECT_TRUE(claim.PrivateFolder().empty());
        EXPECT_EQ(AppFolder, appFolder);
        EXPECT_FALSE(fs::exists(place / "crashed"));
        EXPECT_FALSE(fs::exists(place / "crashed.lock"));
        EXPECT_TRUE(fs::exists(place / "running"));
    }
    AppFolder = appFolder;
}

// The copy cannot be written: told once, naming the folder, and a sign stays in the status bar
// until a copy is written again.
TEST_F(Recovery, ACopyThatCannotBeWrittenIsToldOnceAndSignedUntilOneIs) {
    const auto locks = FilesIn(RecoveryFolder(), ".lock");
    ASSERT_EQ(locks.size(), 1u);
    auto copy = locks[0];
    copy.replace_extension(".nfla");
    fs::create_directories(copy / "in the way");  // a folder where the copy goes
    const auto sign = [&] {
        const QLabel* label = form->statusBar()->findChild<QLabel*>();
        return form->statusBar()->isVisible() && label != nullptr &&
               label->text() == RecoveryFailingSign();
    };
    EXPECT_FALSE(sign());

    Lines();
    ASSERT_TRUE(Eventually([&] { return !dialogs.messages.empty(); }));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].contains(QString::fromStdString(RecoveryFolder().string())));
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("フォルダです")));
    EXPECT_TRUE(sign());

    Drag({{200, 200}, {250, 250}});  // fails again: no second message, the sign stays
    QTest::qWait(1500);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(sign());

    fs::remove_all(copy);
    Drag({{300, 200}, {350, 250}});
    EXPECT_TRUE(Eventually([&] { return !sign(); }));
    EXPECT_TRUE(OnlyCopy().has_value());
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// No recovery folder can be made: the first change says so, and the sign shows.
TEST_F(Recovery, NoPlaceForCopiesIsToldAtTheFirstChange) {
    form.reset();
    std::ofstream(folder.path() / "plain") << "a file, not a folder";
    const std::string dataHome = std::getenv("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", (folder.path() / "plain" / "data").c_str(), 1);
    form = std::make_unique<Form1>(dialogs);
    form->show();
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    Lines();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("途中にフォルダでないものがあります")));
    EXPECT_TRUE(form->statusBar()->isVisible());
}

}  // namespace
}  // namespace nubiro::testing
