#include "files/app_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/temp_folder.h"

namespace nubiro {
namespace {

TEST(AppFolderTest, IsTheProgramFolderWhenItCanBeWritten) {
    testing::TempFolder program;
    ASSERT_TRUE(LocateAppFolder(program.path()));
    EXPECT_EQ(AppFolder, program.path());
}

TEST(AppFolderTest, FallsBackToTheUserDataFolderCreatedOnDemand) {
    testing::TempFolder data;
    const char* previous = std::getenv("XDG_DATA_HOME");
    const std::string saved = previous != nullptr ? previous : "";
    setenv("XDG_DATA_HOME", (data.path() / "share").c_str(), 1);
    const bool located = LocateAppFolder(data.path() / "no-such-folder");
    if (previous != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_TRUE(located);
    EXPECT_EQ(AppFolder, data.path() / "share" / "nubiro-flash");
    EXPECT_TRUE(std::filesystem::is_directory(AppFolder));
}

}  // namespace
}  // namespace nubiro
