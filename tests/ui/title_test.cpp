// The window's title: the drawing's name, "無題" for one without a file, and the desktop's mark of
// unsaved changes, which follows strokes, saves, undo and redo, Clear and Open.
#include <QTest>

#include "window_fixture.h"

namespace nubiro::testing {
namespace {

using Title = WindowTest;

// The shown title is this prefix plus a file name or 無題, so the steps below compare whole titles,
// star included.
const QString App = QStringLiteral("ヌビロ式フラッシュ - ");

// One window runs through the whole table, and a step starts from what the step before left. Undo
// right after the save leaves the saved state and gives "sky.nfla*"; redo returns to it and drops
// the star. Moving or removing a step changes what the later ones should show.
TEST_F(Title, NamesTheDrawingAndMarksItsUnsavedChanges) {
    const QString file = QString::fromStdString((folder.path() / "sky.nfla").string());
    auto undo = [this] { QTest::keyClick(Window(), Qt::Key_Z, Qt::ControlModifier); };
    auto redo = [this] { QTest::keyClick(Window(), Qt::Key_Y, Qt::ControlModifier); };
    struct Step {
        const char* what;
        std::function<void()> act;
        QString shown;
    };
    const std::vector<Step> steps = {
        {"start", [] {}, App + QStringLiteral("無題")},
        {"stroke",
         [this] {
             Drag({{10, 10}, {60, 40}});
         },
         App + QStringLiteral("無題*")},
        {"save as",
         [&] {
             dialogs.fileNames = {file};
             Action("mSave")->trigger();
         },
         App + QStringLiteral("sky.nfla")},
        {"undo", undo, App + QStringLiteral("sky.nfla*")},
        {"redo", redo, App + QStringLiteral("sky.nfla")},
        {"clear", [this] { Action("mClear")->trigger(); }, App + QStringLiteral("無題*")},
        {"undo clear", undo, App + QStringLiteral("sky.nfla")},
        {"stroke again",
         [this] {
             Drag({{20, 20}, {90, 10}});
         },
         App + QStringLiteral("sky.nfla*")},
        {"open",
         [&] {
             // The stroke before this step is unsaved, so the answer No has to be in place, along
             // with the file name, before the trigger runs the dialogs.
             dialogs.answers = {Answer::No};
             dialogs.fileNames = {file};
             Action("mOpen")->trigger();
         },
         App + QStringLiteral("sky.nfla")},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(ShownTitle().toStdString(), step.shown.toStdString()) << step.what;
        EXPECT_EQ(form->isWindowModified(), Modified) << step.what;
        // Qt keeps "[*]" in the raw title and draws a star there only while the window is
        // modified, so the star must come from the flag and not from the text.
        EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("[*]"))) << step.what;
    }
}

}  // namespace
}  // namespace nubiro::testing
