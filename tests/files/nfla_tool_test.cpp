// The nfla tool, run as a program: its commands on sound and on damaged files, its exit status
// and messages, and that it touches only the files named on its command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/compression.h"
#include "support/bytes.h"
#include "support/fresh_program.h"
#include "support/movie_samples.h"
#include "support/temp_folder.h"
#include "work_samples.h"

namespace nubiro {
namespace {

using testing::BlankMovie;
using testing::BlankValues;
using testing::HexText;
using testing::OneSegmentMovie;
using testing::OneSegmentValues;
using testing::ReadText;
using testing::TempFolder;
using testing::WorkTextOf;
using testing::WriteBytes;

// The tool is built beside the test programs; without the window layers it is not built at all.
std::filesystem::path ToolPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "nfla";
}

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

class NflaTool : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(ToolPath())) GTEST_SKIP() << "nfla is not built";
    }

    // Runs nfla with arguments in the test folder, standard input from the file input if given.
    ToolRun Nfla(const std::string& arguments, const std::string& input = "/dev/null") {
        const auto out = std::filesystem::temp_directory_path() /
                         ("nfla-out-" + folder_.path().filename().string());
        const auto err = std::filesystem::temp_directory_path() /
                         ("nfla-err-" + folder_.path().filename().string());
        const std::string command = "cd '" + folder_.path().string() + "' && '" +
                                    ToolPath().string() + "' " + arguments + " < " + input +
                                    " > '" + out.string() + "' 2> '" + err.string() + "'";
        const int status = std::system(command.c_str());
        ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
        std::filesystem::remove(out);
        std::filesystem::remove(err);
        return run;
    }

    std::filesystem::path In(const std::string& name) const { return folder_.path() / name; }

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    void WriteEditFile(const std::string& name, const std::string& text) {
        std::string compressed;
        ASSERT_TRUE(GzipEncode(text, EditFileLevel, compressed).ok);
        WriteBytes(In(name), compressed);
    }

    TempFolder folder_;
};

TEST_F(NflaTool, UsageErrorsExitTwoWithAUsageLine) {
    const struct {
        const char* arguments;
        int status;
        const char* usage;
    } cases[] = {
        {"", 2, "usage: nfla COMMAND"},
        {"frob", 2, "usage: nfla COMMAND"},
        {"cat", 2, "usage: nfla cat IN.nfla"},
        {"cat a b", 2, "usage: nfla cat IN.nfla"},
        {"pack a", 2, "usage: nfla pack WORK OUT.nfla"},
        {"export a", 2, "usage: nfla export IN.nfla OUT.swf"},
        {"info", 2, "usage: nfla info IN.nfla"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Nfla(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.err.find(c.usage), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.arguments;
    }
    const ToolRun help = Nfla("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* line : {"nfla cat IN.nfla", "nfla pack WORK OUT.nfla",
                             "nfla export IN.nfla OUT.swf", "nfla info IN.nfla"}) {
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(Nfla("info --help").status, 0);
    EXPECT_TRUE(Files().empty());
}

TEST_F(NflaTool, PackCatAndInfo) {
    const std::string work = WorkTextOf(OneSegmentValues());
    WriteBytes(In("one.work"), work);
    ASSERT_EQ(Nfla("pack one.work one.nfla").status, 0);
    EXPECT_EQ(Nfla("cat one.nfla").out, work);

    const ToolRun info = Nfla("info one.nfla");
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.out, "canvas: 400 x 300\nsegments: 1\nline styles: 1\n");

    // "-" for standard input and output; blanks and bare LFs come out in the writer's form.
    WriteBytes(In("loose.work"),
               "400\n  300\n2\n200\n400\n60\n0\n1\n10\n20\n1\n11\n20\n1\n12\n20\n1\n-1\n" +
                   work.substr(work.find(" 0 \r\n 0 \r\n 0 \r\n 255 ")));
    const ToolRun packed = Nfla("pack - -", In("loose.work").string());
    ASSERT_EQ(packed.status, 0) << packed.err;
    WriteBytes(In("packed.nfla"), packed.out);
    EXPECT_EQ(Nfla("cat -", In("packed.nfla").string()).out, work);
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"loose.work", "one.nfla", "one.work", "packed.nfla"}));
}

TEST_F(NflaTool, ExportWritesTheMovieTheProgramShowsAfterOpen) {
    WriteEditFile("blank.nfla", WorkTextOf(BlankValues()));
    ASSERT_EQ(Nfla("export blank.nfla blank.swf").status, 0);
    EXPECT_EQ(ReadText(In("blank.swf")), HexText(BlankMovie));

    auto values = BlankValues();
    values[2] = 2;
    values.insert(values.begin() + 3, {2000, 2000, 1000, -400, 1});
    WriteEditFile("line.nfla", WorkTextOf(values));
    const ToolRun line = Nfla("export line.nfla -");
    ASSERT_EQ(line.status, 0);
    EXPECT_EQ(line.out, HexText(OneSegmentMovie));
}

// The rebuild after Open finds or adds the start-up pen's style, width 1 and black.
TEST_F(NflaTool, ExportAddsTheStartUpPenStyleWhenMissing) {
    const struct {
        std::vector<std::int64_t> styles;  // the text's style lines from StyleTop on
        const char* stylePart;             // LineStyleCount to NumLineBits in the movie
    } cases[] = {
        {{1, 1, 0, 3, 255}, "02 14 00 00 00 00 3C 00 FF 00 00 04"},
        {{0, 3, 255}, "02 3C 00 FF 00 00 14 00 00 00 00 04"},
    };
    for (const auto& c : cases) {
        auto values = BlankValues();
        values.resize(values.size() - 3);
        values.insert(values.end(), c.styles.begin(), c.styles.end());
        WriteEditFile("styles.nfla", WorkTextOf(values));
        const ToolRun run = Nfla("export styles.nfla -");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(HexText(c.stylePart)), std::string::npos);
    }
}

TEST_F(NflaTool, InvalidWorkTextIsRefusedWithItsLineAndNoOutput) {
    auto values = OneSegmentValues();
    values[0] = 1001;
    WriteBytes(In("wide.work"), WorkTextOf(values));
    const ToolRun run = Nfla("pack wide.work wide.nfla");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "wide.work: line 1: canvas width is 1001, outside 1..1000\n");

    WriteBytes(In("kept.nfla"), "the old edit file");
    EXPECT_EQ(Nfla("pack wide.work kept.nfla").status, 1);
    EXPECT_EQ(ReadText(In("kept.nfla")), "the old edit file");
    EXPECT_EQ(Nfla("pack missing.work out.nfla").status, 1);
    EXPECT_EQ(Files(), (std::vector<std::string>{"kept.nfla", "wide.work"}));
}

TEST_F(NflaTool, DamagedEditFilesGiveAMessageAndNoOutput) {
    const std::string work = WorkTextOf(OneSegmentValues());
    std::string compressed;
    ASSERT_TRUE(GzipEncode(work, EditFileLevel, compressed).ok);
    WriteBytes(In("cut.nfla"), compressed.substr(0, compressed.size() - 5));
    WriteBytes(In("plain.nfla"), work);
    WriteEditFile("junk.nfla", "\x01\x02 not a work text");
    WriteBytes(In("old.swf"), "the old movie");
    for (const char* input : {"cut.nfla", "plain.nfla", "junk.nfla", "missing.nfla"}) {
        const ToolRun exported = Nfla(std::string("export ") + input + " old.swf");
        EXPECT_EQ(exported.status, 1) << input;
        EXPECT_EQ(exported.err.rfind(std::string(input) + ": ", 0), 0u) << exported.err;
        EXPECT_EQ(Nfla(std::string("info ") + input).status, 1) << input;
    }
    EXPECT_EQ(Nfla("cat cut.nfla").status, 1);
    EXPECT_EQ(Nfla("cat plain.nfla").status, 1);
    EXPECT_EQ(ReadText(In("old.swf")), "the old movie");
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"cut.nfla", "junk.nfla", "old.swf", "plain.nfla"}));
}

// A command whose output is its own input would replace the input by what it made of it.
TEST_F(NflaTool, OutputThatIsTheInputIsRefusedAndTheInputKept) {
    WriteEditFile("a.nfla", WorkTextOf(OneSegmentValues()));
    WriteBytes(In("a.work"), WorkTextOf(OneSegmentValues()));
    WriteBytes(In("a.swf"), HexText(BlankMovie));
    std::filesystem::create_symlink("a.nfla", In("link.nfla"));
    const std::string before = ReadText(In("a.nfla"));
    for (const char* arguments :
         {"export a.nfla a.nfla", "export a.nfla ./a.nfla", "export a.nfla link.nfla",
          "pack a.work a.work", "render a.swf a.swf", "render a.swf a.swf --scale 2"}) {
        const ToolRun run = Nfla(arguments);
        EXPECT_EQ(run.status, 1) << arguments;
        EXPECT_NE(run.err.find("is the input file"), std::string::npos) << arguments << run.err;
    }
    EXPECT_EQ(ReadText(In("a.nfla")), before);
    EXPECT_EQ(ReadText(In("a.work")), WorkTextOf(OneSegmentValues()));
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.nfla", "a.swf", "a.work", "link.nfla"}));
}

}  // namespace
}  // namespace nubiro
