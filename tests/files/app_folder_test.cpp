/*
 * Runs LocateAppFolder on a table of program folders and compares the folder it leaves in
 * AppFolder with the expected one: the program's own folder or data/nubiro-flash. The cases run in
 * a loop, and every pass builds the same small tree in a new temporary folder, so a data folder
 * made for one case cannot help the next. The tree holds prefixes with a desktop entry, without
 * one, with another program's and with a folder in its place.
 */
#include "files/app_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace nubiro {
namespace {

namespace fs = std::filesystem;

// Installed is PREFIX/bin beside PREFIX/share/applications/nubiro-flash.desktop, for any prefix;
// any other folder keeps the files beside the program while it can be written.
TEST(AppFolderTest, BesideTheProgramUnlessInstalledOrUnwritable) {
    const struct {
        const char* name;
        const char* program;  // the program's folder, in the test folder
        bool beside;          // else the data folder
    } cases[] = {
        {"a build tree", "build/bin", true},
        {"a copied folder", "copy", true},
        {"a prefix with the desktop entry", "prefix/bin", false},
        {"a home prefix with the desktop entry", "home/.local/bin", false},
        {"an /opt prefix with the desktop entry", "opt/nubiro-flash/bin", false},
        {"the prefix's bin by another spelling", "prefix/../prefix/bin/.", false},
        {"the prefix's bin through a link", "link-to-bin", false},
        {"a prefix without the desktop entry", "bare/bin", true},
        {"a prefix with another program's entry", "other/bin", true},
        {"a prefix whose entry is a folder", "odd/bin", true},
        {"a folder beside the prefix's bin", "prefix/libexec", true},
        {"a folder that cannot be written", "no-such-folder", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempFolder folder;
        for (const char* made :
             {"build/bin", "copy", "prefix/bin", "prefix/libexec", "home/.local/bin",
              "opt/nubiro-flash/bin", "bare/bin", "bare/share/applications", "other/bin", "odd/bin",
              "odd/share/applications/nubiro-flash.desktop"}) {
            // The last path makes a folder that bears the desktop entry's name, so a check that
            // the name merely exists would wrongly take "odd" for an installed prefix.
            fs::create_directories(folder.path() / made);
        }
        for (const char* entry : {"prefix/share/applications/nubiro-flash.desktop",
                                  "home/.local/share/applications/nubiro-flash.desktop",
                                  "opt/nubiro-flash/share/applications/nubiro-flash.desktop",
                                  "other/share/applications/other.desktop"}) {
            // An ofstream makes no folders, so without this the entry would silently not be
            // written.
            fs::create_directories((folder.path() / entry).parent_path());
            std::ofstream(folder.path() / entry) << "[Desktop Entry]\n";
        }
        // A relative link target is resolved from the link's own folder, so this leads to
        // prefix/bin inside the temporary folder.
        fs::create_directory_symlink("prefix/bin", folder.path() / "link-to-bin");
        const fs::path program = folder.path() / c.program;
        ASSERT_TRUE(LocateAppFolder(program));
        if (c.beside) {
            EXPECT_EQ(AppFolder, program);
        } else {
            EXPECT_EQ(AppFolder, folder.path() / "data" / "nubiro-flash");
            // The lists above do not make this folder, so finding it shows that it exists once
            // LocateAppFolder returns.
            EXPECT_TRUE(fs::is_directory(AppFolder));
        }
    }
}

}  // namespace
}  // namespace nubiro
