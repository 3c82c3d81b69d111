// The thumbnailer entry that file managers read: its command run as they run it, the program
// found on the path and %i, %o and %s replaced by the edit file, the picture to write and its
// size, each as one argument whatever it holds.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/temp_folder.h"
#include "work_samples.h"

extern char** environ;

namespace nubiro {
namespace {

using testing::OneSegmentValues;
using testing::ReadText;
using testing::TempFolder;
using testing::WorkTextOf;
using testing::WriteBytes;

const std::filesystem::path Entry = NUBIRO_DATA_DIR "/nubiro-flash.thumbnailer";

std::filesystem::path ToolFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// The keys of the entry's one group.
std::map<std::string, std::string> EntryKeys() {
    std::ifstream file(Entry);
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, "[Thumbnailer Entry]");
    std::map<std::string, std::string> keys;
    while (std::getline(file, line)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

// The Exec line's words with the placeholders replaced, as a file manager makes them.
std::vector<std::string> Command(const std::string& input, const std::string& output, int size) {
    std::istringstream words(EntryKeys()["Exec"]);
    std::vector<std::string> command;
    for (std::string word; words >> word;) {
        if (word == "%i") word = input;
        if (word == "%o") word = output;
        if (word == "%s") word = std::to_string(size);
        command.push_back(word);
    }
    return command;
}

// The program a command names, looked up as a file manager's search of the path finds it when
// the path starts with the folder nfla is built in.
std::string ProgramOnPath(const std::string& name) {
    std::istringstream folders(ToolFolder().string() + ":" + std::getenv("PATH"));
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path program = std::filesystem::path(folder) / name;
        if (access(program.c_str(), X_OK) == 0) return program.string();
    }
    return name;
}

// The exit status of the command, or -1 when it could not be run.
int RunCommand(std::vector<std::string> command) {
    const std::string program = ProgramOnPath(command[0]);
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A PNG's width and height, from its header.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& png) {
    const auto word = [&png](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = at; i < at + 4 && i < png.size(); ++i) {
            value = value << 8 | static_cast<unsigned char>(png[i]);
        }
        return value;
    };
    EXPECT_EQ(png.substr(1, 3), "PNG");
    return {word(16), word(20)};
}

class Thumbnailer : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(ToolFolder() / "nfla")) GTEST_SKIP() << "nfla is not built";
    }

    // An edit file of the one-segment drawing on a canvas of that size.
    std::string EditFile(const std::string& name, std::int64_t width, std::int64_t height) {
        std::vector<std::int64_t> values = OneSegmentValues();
        values[0] = width;
        values[1] = height;
        WriteBytes(folder_.path() / name, testing::Gzip(WorkTextOf(values)));
        return (folder_.path() / name).string();
    }

    std::string In(const std::string& name) const { return (folder_.path() / name).string(); }

    TempFolder folder_;
};

TEST_F(Thumbnailer, IsForTheEditFileTypeAndRunsNfla) {
    std::map<std::string, std::string> keys = EntryKeys();
    EXPECT_EQ(keys["TryExec"], "nfla");
    EXPECT_EQ(keys["MimeType"], "application/x-nubiro-flash-edit;");
    EXPECT_NE(ReadText(NUBIRO_DATA_DIR "/nubiro-flash-mime.xml")
                  .find("<mime-type type=\"application/x-nubiro-flash-edit\">"),
              std::string::npos);
}

// The drawing fits size × size in its own proportions, larger or smaller than the canvas: the
// picture nfla png draws at that scale.
TEST_F(Thumbnailer, DrawsTheDrawingToFitTheSizeAsked) {
    const struct {
        std::int64_t width, height;
        int size;
        std::uint32_t thumbnailWidth, thumbnailHeight;
        const char* scale;
    } cases[] = {
        {400, 300, 128, 128, 96, "0.32"},
        {100, 250, 50, 20, 50, "0.2"},
        {40, 30, 256, 256, 192, "6.4"},
        {1000, 1000, 256, 256, 256, "0.256"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string input = EditFile("ドラフト 1.nfla", c.width, c.height);
        const std::string output = In("thumb nail.png");
        ASSERT_EQ(RunCommand(Command(input, output, c.size)), 0);
        const std::string thumbnail = ReadText(output);
        EXPECT_EQ(PngSize(thumbnail), std::make_pair(c.thumbnailWidth, c.thumbnailHeight));
        ASSERT_EQ(RunCommand({"nfla", "png", input, In("scaled.png"), "--scale", c.scale}), 0);
        EXPECT_EQ(thumbnail, ReadText(In("scaled.png")));
    }
}

TEST_F(Thumbnailer, RefusesSizeZeroAndDamagedFilesWritingNothing) {
    const std::string good = EditFile("good.nfla", 400, 300);
    WriteBytes(In("damaged.nfla"), ReadText(good).substr(0, 20));
    WriteBytes(In("plain.nfla"), WorkTextOf(OneSegmentValues()));
    EXPECT_EQ(RunCommand(Command(good, In("zero.png"), 0)), 2);
    EXPECT_EQ(RunCommand(Command(In("damaged.nfla"), In("damaged.png"), 128)), 1);
    EXPECT_EQ(RunCommand(Command(In("plain.nfla"), In("plain.png"), 128)), 1);
    EXPECT_EQ(RunCommand(Command(In("missing.nfla"), In("missing.png"), 128)), 1);
    for (const char* picture : {"zero.png", "damaged.png", "plain.png", "missing.png"}) {
        EXPECT_FALSE(std::filesystem::exists(In(picture))) << picture;
    }
}

}  // namespace
}  // namespace nubiro
