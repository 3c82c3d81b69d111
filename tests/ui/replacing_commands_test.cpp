// The commands that replace the whole drawing or its size: after each, and after a stroke, an
// undo and a redo that follow, the canvas shows exactly the movie. A display that kept the
// picture from before the command and drew only the next stroke's rows again would bring the
// old drawing back around the new stroke.
#include <QAction>
#include <QImage>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/byte_sink.h"
#include "files/recovery_copy.h"
#include "render/movie_render.h"
#include "swf/movie_reader.h"
#include "ui/recovery_session.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

class ReplacingCommand : public WindowTest {
  public:
    using WindowTest::dialogs;
    using WindowTest::form;
    using WindowTest::InFolder;
    using WindowTest::RunSizeCommand;

    void Line(QPoint from, QPoint to) {
        Controls().ToolButtons[1]->setChecked(true);
        Drag({from, to});
    }

    void X() {
        Line({20, 20}, {380, 280});
        Line({20, 280}, {380, 20});
    }

    // The drawing as it stands, left as the copy of a session that ended badly.
    static void LeaveRecoveryCopy() {
        RecoverySnapshot snapshot;
        TakeRecoveryDrawing(1700000000, snapshot);
        std::string bytes;
        ASSERT_TRUE(WriteRecoveryCopy(snapshot, AppendingTo(bytes)).ok);
        std::filesystem::create_directories(RecoveryFolder());
        std::ofstream(RecoveryFolder() / "gone.nfla", std::ios::binary) << bytes;
    }

    // What the canvas shows against the movie drawn afresh at the canvas's size.
    void ExpectCanvasShows(const std::vector<std::uint8_t>& movie, const std::string& what) {
        SettleDisplays();
        const MovieReadResult read = ReadMovie(movie);
        ASSERT_TRUE(read.ok) << what << ": " << read.error;
        const QImage expected =
            RenderMovie(read.movie, StageSize(read.movie, Controls().Canvas->devicePixelRatioF()))
                .convertToFormat(QImage::Format_RGB32);
        const QImage seen = Seen();
        ASSERT_EQ(seen.size(), expected.size()) << what;
        EXPECT_EQ(MostApart(seen, expected), 0) << what;
    }

    void ExpectCanvasShowsRecSwf(const std::string& what) { ExpectCanvasShows(RecSwf(), what); }
};

struct Command {
    const char* name;
    std::function<void(ReplacingCommand&)> prepare;  // before the X is drawn
    std::function<void(ReplacingCommand&)> run;
    // A Clear leaves rec.swf as it was: the canvas shows no movie, the blank drawing's picture.
    bool rewritesRecSwf = true;
};

TEST_F(ReplacingCommand, TheCanvasShowsTheMovieAfterTheCommandAStrokeAnUndoAndARedo) {
    const std::vector<Command> commands = {
        {"clear", {}, [](ReplacingCommand& t) { ActionOf(*t.form, "mClear")->trigger(); }, false},
        {"new",
         {},
         [](ReplacingCommand& t) {
             t.dialogs.answers = {Answer::No};
             ActionOf(*t.form, "mNew")->trigger();
         }},
        {"open",
         [](ReplacingCommand& t) {
             t.Line({200, 40}, {210, 260});
             t.dialogs.fileNames = {t.InFolder("other.nfla")};
             ActionOf(*t.form, "mSave")->trigger();
         },
         [](ReplacingCommand& t) {
             t.dialogs.answers = {Answer::No};
             t.dialogs.fileNames = {t.InFolder("other.nfla")};
             ActionOf(*t.form, "mOpen")->trigger();
         }},
        {"size, the same",
         {},
         [](ReplacingCommand& t) {
             t.RunSizeCommand(QString::number(CanvasWidth), QString::number(CanvasHeight));
         }},
        {"size, another",
         {},
         [](ReplacingCommand& t) {
             t.RunSizeCommand(QStringLiteral("420"), QStringLiteral("300"));
         }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        dialogs.answers = {Answer::No};
        Action("mNew")->trigger();
        dialogs.answers.clear();  // none asked when nothing was drawn yet
        if (command.prepare) command.prepare(*this);
        X();
        ExpectCanvasShowsRecSwf("the X");
        command.run(*this);
        EXPECT_TRUE(dialogs.answers.empty()) << "the command asked what it asks";
        if (command.rewritesRecSwf) {
            ExpectCanvasShowsRecSwf("the command");
        } else {
            ExpectCanvasShows(MovieOfDocument(), "the command");
        }
        Line({150, 150}, {160, 152});
        ExpectCanvasShowsRecSwf("a short stroke after it");
        Action("mUndo")->trigger();
        ExpectCanvasShowsRecSwf("the stroke undone");
        Action("mUndo")->trigger();
        ExpectCanvasShowsRecSwf("undone once more");
        Action("mRedo")->trigger();
        ExpectCanvasShowsRecSwf("redone");
        Action("mRedo")->trigger();
        ExpectCanvasShowsRecSwf("the stroke redone");
    }
}

}  // namespace
}  // namespace nubiro::testing
