// Where the file dialogs start: the current file's folder, else the folder last used (also in
// an earlier run), else the pictures folder, else home.
#include <QDir>
#include <cstdlib>
#include <filesystem>

#include "window_fixture.h"

namespace nubiro::testing {
namespace {

namespace fs = std::filesystem;

// HOME and the desktop's folder settings point into the test's folder while a test runs.
class DialogFolder : public WindowTest {
  protected:
    void SetUp() override {
        home = folder.path() / "home";
        fs::create_directories(home / ".config");
        saved = {qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME")};
        qputenv("HOME", QByteArray::fromStdString(home.string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / ".config").string()));
        WindowTest::SetUp();
    }

    void TearDown() override {
        WindowTest::TearDown();
        qputenv("HOME", saved[0]);
        qputenv("XDG_CONFIG_HOME", saved[1]);
    }

    QString Folder(const fs::path& path) const { return QString::fromStdString(path.string()); }

    // The folder the next dialog starts in; the dialog is cancelled.
    QString NextOpenFolder() {
        dialogs.fileNames.push_back(std::nullopt);
        Action("mOpen")->trigger();
        return dialogs.fileDialogs.back().settings.folder;
    }

    // Save As into path.
    void SaveAs(const fs::path& path) {
        fs::create_directories(path.parent_path());
        dialogs.fileNames.push_back(Folder(path));
        Action("mSave")->trigger();
        ASSERT_TRUE(fs::exists(path));
    }

    fs::path home;
    std::array<QByteArray, 2> saved;
};

TEST_F(DialogFolder, IsHomeWithoutAPicturesFolder) { EXPECT_EQ(NextOpenFolder(), Folder(home)); }

TEST_F(DialogFolder, IsThePicturesFolderAtFirst) {
    fs::create_directories(home / "Pictures");
    EXPECT_EQ(NextOpenFolder(), Folder(home / "Pictures"));
    // The desktop may name another folder for pictures.
    fs::create_directories(home / "絵");
    std::FILE* dirs = std::fopen((home / ".config/user-dirs.dirs").c_str(), "w");
    ASSERT_NE(dirs, nullptr);
    std::fputs("XDG_PICTURES_DIR=\"$HOME/絵\"\n", dirs);
    std::fclose(dirs);
    EXPECT_EQ(NextOpenFolder(), Folder(home / "絵"));
}

TEST_F(DialogFolder, IsTheCurrentFilesFolderForEveryDialog) {
    fs::create_directories(home / "Pictures");
    SaveAs(folder.path() / "drawings" / "a.nfla");
    EXPECT_EQ(dialogs.fileDialogs.back().settings.folder, Folder(home / "Pictures"));
    EXPECT_EQ(NextOpenFolder(), Folder(folder.path() / "drawings"));

    dialogs.fileNames.push_back(std::nullopt);
    Action("mSave")->trigger();
    EXPECT_EQ(dialogs.fileDialogs.back().settings.folder, Folder(folder.path() / "drawings"));
    dialogs.fileNames.push_back(std::nullopt);
    Action("mFlash")->trigger();
    EXPECT_EQ(dialogs.fileDialogs.back().settings.folder, Folder(folder.path() / "drawings"));

    // An export elsewhere is remembered but the current file's folder comes first.
    fs::create_directories(folder.path() / "movies");
    dialogs.fileNames.push_back(Folder(folder.path() / "movies" / "a.swf"));
    Action("mFlash")->trigger();
    EXPECT_EQ(NextOpenFolder(), Folder(folder.path() / "drawings"));
}

TEST_F(DialogFolder, IsTheFolderLastUsedInTheRunBeforeWithoutACurrentFile) {
    fs::create_directories(home / "Pictures");
    fs::create_directories(folder.path() / "movies");
    Drag({{10, 10}, {30, 30}});
    dialogs.fileNames.push_back(Folder(folder.path() / "movies" / "a.swf"));
    Action("mFlash")->trigger();
    ASSERT_TRUE(fs::exists(folder.path() / "movies" / "a.swf"));

    // The next run.
    form.reset();
    form = std::make_unique<Form1>(dialogs);
    EXPECT_EQ(NextOpenFolder(), Folder(folder.path() / "movies"));

    // A remembered folder that is gone is passed over.
    fs::remove_all(folder.path() / "movies");
    EXPECT_EQ(NextOpenFolder(), Folder(home / "Pictures"));
}

}  // namespace
}  // namespace nubiro::testing
