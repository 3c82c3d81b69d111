/*
 * Runs LocateAppFolder on a folder tree built afresh for each case and reads its answer from the
 * global AppFolder. The program's own folder is expected unless it is one of the installed
 * folders, however it is spelled, or cannot be written; then a data folder is expected, already
 * created.
 */
#include "files/app_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "support/temp_folder.h"

namespace nubiro {
namespace {

namespace fs = std::filesystem;

TEST(AppFolderTest, BesideTheProgramUnlessInstalledOrUnwritable) {
    const struct {
        const char* name;
        const char* program;  // the program's folder, in the test folder
        bool beside;          // else the data folder
    } cases[] = {
        {"a build tree", "build/bin", true},
        {"a copied folder", "copy", true},
        {"the install prefix's bin", "prefix/bin", false},
        {"the install prefix's bin by another spelling", "prefix/../prefix/bin/.", false},
        {"the same folder through a link", "link-to-bin", false},
        {"a folder that cannot be written", "no-such-folder", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempFolder folder;
        for (const char* made : {"build/bin", "copy", "prefix/bin"}) {
            fs::create_directories(folder.path() / made);
        }
        // The link's target is relative, so it resolves inside the test folder; a comparison of
        // path text alone would not see that it is prefix/bin.
        fs::create_directory_symlink("prefix/bin", folder.path() / "link-to-bin");
        const std::array<fs::path, 2> installed = {folder.path() / "prefix/bin", "/usr/bin"};
        const fs::path program = folder.path() / c.program;
        ASSERT_TRUE(LocateAppFolder(program, installed));
        if (c.beside) {
            EXPECT_EQ(AppFolder, program);
        } else {
            EXPECT_EQ(AppFolder, folder.path() / "data" / "nubiro-flash");
            EXPECT_TRUE(fs::is_directory(AppFolder));
        }
    }
}

}  // namespace
}  // namespace nubiro
