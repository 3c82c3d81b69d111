// The nfla tool, run as a program: its commands on sound and on damaged files, its exit status
// and messages, and that it touches only the files named on its command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/compression.h"
#include "files/svg_replay_writer.h"
#include "files/work_text.h"
#include "support/bytes.h"
#include "support/fresh_program.h"
#include "support/movie_samples.h"
#include "support/temp_folder.h"
#include "swf/replay_writer.h"
#include "work_samples.h"

namespace nubiro {
namespace {

using testing::BlankMovie;
using testing::BlankValues;
using testing::DensityOfPng;
using testing::HexText;
using testing::OneSegmentMovie;
using testing::OneSegmentValues;
using testing::PngDensity;
using testing::ReadText;
using testing::TempFolder;
using testing::WorkTextOf;
using testing::WriteBytes;

// The tool is built beside the test programs; without the window layers it is not built at all.
std::filesystem::path ToolPath() {
    // The link /proc/self/exe resolves to the running test program's own path, so the tool is
    // found whatever directory the tests are started from.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "nfla";
}

// What one run of the tool left behind. Tests compare status with 0, with 1 for a command that
// failed at its work, and with 2 for a command line that was refused.
struct ToolRun {
    // Stays -1 when the shell did not exit normally, so it can't be mistaken for a status the tool
    // returned.
    int status = -1;
    std::string out;
    std::string err;
};

// Gives each test a folder of its own, in which the tool runs. Tests put input files there with
// WriteBytes or WriteEditFile, run commands through Nfla, then compare contents through In and the
// folder's names through Files.
class NflaTool : public ::testing::Test {
  protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp keeps the test body from running, so a build without the tool skips
        // these tests instead of failing them.
        if (!std::filesystem::exists(ToolPath())) GTEST_SKIP() << "nfla is not built";
    }

    // Runs nfla with arguments in the test folder, standard input from the file input if given,
    // standard output to the shell's redirection target output if given ("&-" closes either).
    ToolRun Nfla(const std::string& arguments, const std::string& input = "/dev/null",
                 const std::string& output = "") {
        // The captured output and messages go beside the test folder, not into it, so Files()
        // lists only what the test and the tool put there. The folder's own name in the file names
        // keeps fixtures with different folders apart.
        const auto out = std::filesystem::temp_directory_path() /
                         ("nfla-out-" + folder_.path().filename().string());
        const auto err = std::filesystem::temp_directory_path() /
                         ("nfla-err-" + folder_.path().filename().string());
        // The cd lets tests use bare file names, which the tool then repeats in its messages. A
        // file name for input gets a blank after "<", while "&-" must follow it directly to make
        // the shell's "<&-". The output string is put right after ">" as it stands, so a caller
        // passes " /dev/full" with its own blank but "&-" without one.
        const std::string command =
            "cd '" + folder_.path().string() + "' && '" + ToolPath().string() + "' " + arguments +
            " <" + (input == "&-" ? input : " " + input) + " >" +
            (output.empty() ? " '" + out.string() + "'" : output) + " 2> '" + err.string() + "'";
        // The result of std::system is a wait status, not an exit status. WIFEXITED and
        // WEXITSTATUS take it apart below: a tool that ends with 2 gives 512 here on Linux and 2
        // in the ToolRun.
        const int status = std::system(command.c_str());
        // With output given, the shell sends standard output there and never creates the out file,
        // so run.out then says nothing about what the tool printed.
        ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
        // Removing a path that does not exist only returns false, so a run with redirected output
        // needs no case of its own.
        std::filesystem::remove(out);
        std::filesystem::remove(err);
        return run;
    }

    std::filesystem::path In(const std::string& name) const { return folder_.path() / name; }

    // The names in the test folder, sorted because a directory iterator gives them in no fixed
    // order. Expected lists must be in byte order too: "one-frame.swf" comes before "one.nfla"
    // since '-' is below '.'.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Compresses with the test support's Gzip and not with nfla pack, so tests of the reading
    // commands do not depend on pack working.
    void WriteEditFile(const std::string& name, const std::string& text) {
        WriteBytes(In(name), testing::Gzip(text));
    }

    // GoogleTest makes a new fixture object for each test, so no test sees another's files.
    TempFolder folder_;
};

// Each message is "nfla: " and what failed, lower case; a usage error is followed by the hint.
TEST_F(NflaTool, CommandLinesGiveTheirExactMessageAndStatus) {
    // One sound file of each kind the tool reads, so that a case naming the wrong kind fails for
    // its kind and not for its content.
    WriteEditFile("one.nfla", WorkTextOf(OneSegmentValues()));
    WriteBytes(In("one.work"), WorkTextOf(OneSegmentValues()));
    WriteBytes(In("one.swf"), HexText(BlankMovie));
    const std::string hint = "nfla: try 'nfla --help' for more information\n";
    const auto hintFor = [](const std::string& command) {
        return "nfla: try 'nfla " + command + " --help' for more information\n";
    };
    // Status 2 marks a command line that cannot be understood, status 1 a sound one whose files
    // fail. The usage cases name files such as a and b that do not exist, so their messages also
    // show that the line is checked before any file is opened. "--f" is ambiguous because --fps
    // and --format both begin with it, and "b.SVG" shows that the ending counts in capitals too.
    const struct {
        const char* arguments;
        int status;
        std::string err;
    } cases[] = {
        {"", 2, "nfla: missing command\n" + hint},
        {"frob", 2, "nfla: unknown command 'frob'\n" + hint},
        {"--bogus", 2, "nfla: unknown option '--bogus'\n" + hint},
        {"-x", 2, "nfla: unknown option '-x'\n" + hint},
        {"--version=2", 2, "nfla: --version takes no value\n" + hint},
        {"cat", 2, "nfla: missing operand IN.nfla\n" + hintFor("cat")},
        {"cat a b", 2, "nfla: extra operand 'b'\n" + hintFor("cat")},
        {"cat --help=1", 2, "nfla: --help takes no value\n" + hintFor("cat")},
        {"pack a", 2, "nfla: missing operand OUT.nfla\n" + hintFor("pack")},
        {"export a", 2, "nfla: missing operand OUT.swf\n" + hintFor("export")},
        {"info", 2, "nfla: missing operand IN.nfla|IN.swf\n" + hintFor("info")},
        {"svg a --scale 2 b", 2, "nfla: unknown option '--scale'\n" + hintFor("svg")},
        {"png a b c", 2, "nfla: extra operand 'c'\n" + hintFor("png")},
        {"png a b --bogus", 2, "nfla: unknown option '--bogus'\n" + hintFor("png")},
        {"png a b --scale", 2, "nfla: --scale wants a value\n" + hintFor("png")},
        {"png a b --scale=0", 2,
         "nfla: --scale wants a number above 0 and at most 64\n" + hintFor("png")},
        {"png a b --scale 65", 2,
         "nfla: --scale wants a number above 0 and at most 64\n" + hintFor("png")},
        {"png a b --size 0", 2,
         "nfla: --size wants a whole number from 1 to 8192\n" + hintFor("png")},
        {"png a b --size 8193", 2,
         "nfla: --size wants a whole number from 1 to 8192\n" + hintFor("png")},
        {"png a b --size 2.5", 2,
         "nfla: --size wants a whole number from 1 to 8192\n" + hintFor("png")},
        {"png a b --size 64 --scale 2", 2,
         "nfla: --size and --scale cannot be given together\n" + hintFor("png")},
        {"pdf a", 2, "nfla: missing operand OUT.pdf\n" + hintFor("pdf")},
        {"pdf a b --scale 2", 2, "nfla: unknown option '--scale'\n" + hintFor("pdf")},
        {"render a b --frame=0", 2,
         "nfla: --frame wants a whole number from 1 to 65535\n" + hintFor("render")},
        {"replay a", 2, "nfla: missing operand OUT\n" + hintFor("replay")},
        {"replay a b --f 2", 2, "nfla: ambiguous option '--f'\n" + hintFor("replay")},
        {"replay a b --seconds 0", 2,
         "nfla: --seconds wants a whole number from 1 to 600\n" + hintFor("replay")},
        {"replay a b --seconds=1.5", 2,
         "nfla: --seconds wants a whole number from 1 to 600\n" + hintFor("replay")},
        {"replay a b --fps 61", 2,
         "nfla: --fps wants a whole number from 1 to 60\n" + hintFor("replay")},
        {"replay a b.SVG --fps 12", 2,
         "nfla: an SVG replay takes --seconds only\n" + hintFor("replay")},
        {"replay a - --format=svg --fps 12", 2,
         "nfla: an SVG replay takes --seconds only\n" + hintFor("replay")},
        {"replay a b --format png", 2,
         "nfla: --format wants swf|svg|webp|gif, not 'png'\n" + hintFor("replay")},
        // The wrong kind of input file.
        {"pack one.nfla out.nfla", 1, "nfla: one.nfla: is an edit file, not a work text\n"},
        {"pack one.swf out.nfla", 1, "nfla: one.swf: is a movie, not a work text\n"},
        {"cat one.work", 1, "nfla: one.work: is a work text, not an edit file\n"},
        {"export one.swf out.swf", 1, "nfla: one.swf: is a movie, not an edit file\n"},
        {"info one.work", 1, "nfla: one.work: is a work text, not an edit file or a movie\n"},
        {"render one.nfla out.png", 1, "nfla: one.nfla: is an edit file, not a movie\n"},
        {"png - out.png", 1, "nfla: standard input: is a work text, not an edit file\n"},
        {"pdf one.swf out.pdf", 1, "nfla: one.swf: is a movie, not an edit file\n"},
        {"render one.swf out.png --frame 2", 1,
         "nfla: one.swf: the movie has no frame 2; it has 1\n"},
        {"cat missing.nfla", 1, "nfla: missing.nfla: cannot open: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        // Every run has the work text on standard input, which is what the case "png - out.png"
        // reads and refuses. The other cases that reach a file name it themselves.
        const ToolRun run = Nfla(c.arguments, In("one.work").string());
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.err, c.err) << c.arguments;
        EXPECT_TRUE(run.out.empty()) << c.arguments;
    }
    // None of the outputs the cases name, such as out.nfla or out.png, may have been created.
    EXPECT_EQ(Files(), (std::vector<std::string>{"one.nfla", "one.swf", "one.work"}));
}

TEST_F(NflaTool, HelpListsEveryCommandAndEachCommandItsUsage) {
    const ToolRun help = Nfla("--help");
    EXPECT_EQ(help.status, 0);
    // Each entry need only occur somewhere in the help, so "nfla info IN.nfla" also matches a
    // longer line that goes on with another kind of input.
    for (const char* line :
         {"nfla cat IN.nfla", "nfla pack WORK OUT.nfla", "nfla export IN.nfla OUT.swf",
          "nfla info IN.nfla", "nfla svg IN.nfla OUT.svg",
          "nfla png IN.nfla OUT.png [--scale K] [--size N]", "nfla pdf IN.nfla OUT.pdf",
          "nfla render IN.swf OUT.png [--scale K] [--frame N]",
          "nfla replay IN.nfla OUT [--seconds S] [--fps F] [--scale K] [--format "
          "swf|svg|webp|gif]"}) {
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(Nfla("-h").out, help.out);
    for (const char* command :
         {"cat", "pack", "export", "info", "render", "svg", "png", "pdf", "replay"}) {
        // The last form puts --help among operands, more of them than cat takes: help must win
        // over the operand count and still exit with 0.
        for (const char* option : {" --help", " -h", " a --help b c"}) {
            const ToolRun run = Nfla(command + std::string(option));
            EXPECT_EQ(run.status, 0) << command << option;
            // Searching backwards from position 0 can match only at the start, so the result is 0
            // if the text begins with the usage line and npos otherwise.
            EXPECT_EQ(run.out.rfind(std::string("usage: nfla ") + command + " ", 0), 0u) << run.out;
        }
    }
}

// "-" is standard output for every format: --format names the one the name cannot.
TEST_F(NflaTool, FormatChoosesWhatGoesToStandardOutput) {
    WriteEditFile("one.nfla", WorkTextOf(OneSegmentValues()));
    // Written by name first, these two files are the references that the runs to standard output
    // are compared with, byte for byte. Both last 3 seconds, as must every case below, or the
    // bytes would differ.
    ASSERT_EQ(Nfla("replay one.nfla one.svg --seconds 3").status, 0);
    ASSERT_EQ(Nfla("replay one.nfla one.swf --seconds 3").status, 0);
    // Without --format, "-" gives a SWF movie. The option's value may be in capitals, may follow
    // "=" or a blank, and may come before the operands.
    const struct {
        const char* arguments;
        const char* sameAs;
    } cases[] = {
        {"replay one.nfla - --seconds 3 --format svg", "one.svg"},
        {"replay one.nfla - --seconds=3 --format=SVG", "one.svg"},
        {"replay --format svg one.nfla - --seconds 3", "one.svg"},
        {"replay one.nfla - --seconds 3", "one.swf"},
        {"replay one.nfla - --seconds 3 --format swf", "one.swf"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Nfla(c.arguments);
        ASSERT_EQ(run.status, 0) << c.arguments << run.err;
        EXPECT_EQ(run.out, ReadText(In(c.sameAs))) << c.arguments;
    }
    // The format wins over the name.
    ASSERT_EQ(Nfla("replay one.nfla named.svg --seconds 3 --format swf").status, 0);
    // The name ends in .svg but the bytes are the movie's, which shows that the name was not
    // consulted once a format was given.
    EXPECT_EQ(ReadText(In("named.svg")), ReadText(In("one.swf")));
    // "--" ends the options: a file may be named like one.
    ASSERT_EQ(Nfla("replay --seconds 3 -- one.nfla --format").status, 0);
    // The file is really called "--format". Nothing in that name tells a format, so it holds the
    // movie that is written by default.
    EXPECT_EQ(ReadText(In("--format")), ReadText(In("one.swf")));
}

// Output that cannot reach standard output (a full disk, a closed stream) fails the command,
// with a message, and writes nothing anywhere else.
TEST_F(NflaTool, EveryCommandTellsAFailedWriteToStandardOutput) {
    WriteEditFile("one.nfla", WorkTextOf(OneSegmentValues()));
    WriteBytes(In("one.work"), WorkTextOf(OneSegmentValues()));
    // The movie is an input for "info one.swf" and "render one.swf -" below, so it must exist
    // before the folder is listed.
    ASSERT_EQ(Nfla("export one.nfla one.swf").status, 0);
    // Taken after all the inputs are made, to compare with the folder once every command has
    // failed.
    const std::vector<std::string> files = Files();
    for (const char* arguments :
         {"info one.nfla", "info one.swf", "cat one.nfla", "pack one.work -", "export one.nfla -",
          "render one.swf -", "svg one.nfla -", "png one.nfla -", "png one.nfla - --size 64",
          "pdf one.nfla -", "replay one.nfla -", "replay one.nfla - --format svg", "--help",
          "info --help", "png --help", "--version"}) {
        // Opening /dev/full succeeds and each write to it fails with ENOSPC, while a closed
        // descriptor fails with EBADF. The two messages are the system's texts for those errors.
        const struct {
            const char* output;
            const char* err;
        } outputs[] = {
            {" /dev/full", "nfla: standard output: No space left on device\n"},
            {"&-", "nfla: standard output: Bad file descriptor\n"},
        };
        for (const auto& output : outputs) {
            SCOPED_TRACE(std::string(arguments) + " >" + output.output);
            const ToolRun run = Nfla(arguments, "/dev/null", output.output);
            // The command line is sound, so a failed write is status 1, for --help and --version
            // as well.
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, output.err);
        }
    }
    // On POSIX a newly opened file gets the lowest free descriptor, so with standard output closed
    // a file could take its number. No new name may appear in the folder from any of these runs.
    EXPECT_EQ(Files(), files);
}

// A closed standard input fails as one; a closed standard error takes no file's place.
TEST_F(NflaTool, ClosedStandardInputAndErrorAreToldOrLeftClosed) {
    WriteEditFile("one.nfla", WorkTextOf(OneSegmentValues()));
    // "&-" closes descriptor 0 before the tool starts, so reading "-" must give an error and not
    // pass for an empty file.
    const ToolRun run = Nfla("cat -", "&-");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "nfla: standard input: cannot read: Bad file descriptor\n");
    // Nfla sends standard error to a file, so this command is built by hand to close it. The
    // output file could then be given descriptor 2 and receive messages meant for standard error,
    // which the comparison with one.png would show.
    const std::string quiet = "cd '" + folder_.path().string() + "' && '" + ToolPath().string() +
                              "' png one.nfla quiet.png 2>&-";
    ASSERT_EQ(std::system(quiet.c_str()), 0);
    ASSERT_EQ(Nfla("png one.nfla one.png").status, 0);
    EXPECT_EQ(ReadText(In("quiet.png")), ReadText(In("one.png")));
    EXPECT_EQ(Files(), (std::vector<std::string>{"one.nfla", "one.png", "quiet.png"}));
}

TEST_F(NflaTool, PrintsItsNameAndVersion) {
    const ToolRun run = Nfla("--version");
    EXPECT_EQ(run.status, 0);
    // The whole line is compared, so a new version number has to be changed here too.
    EXPECT_EQ(run.out, "nfla 0.1.1\n");
}

TEST_F(NflaTool, PackCatAndInfo) {
    const std::string work = WorkTextOf(OneSegmentValues());
    WriteBytes(In("one.work"), work);
    ASSERT_EQ(Nfla("pack one.work one.nfla").status, 0);
    // Packing and then unpacking must give back the same bytes, line ends and blanks included.
    EXPECT_EQ(Nfla("cat one.nfla").out, work);

    const ToolRun info = Nfla("info one.nfla");
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.out, "canvas: 400 x 300\nsegments: 1\nline styles: 1\n");

    // "-" for standard input and output; blanks and bare LFs come out in the writer's form.
    WriteBytes(In("loose.work"),
               "400\n  300\n2\n200\n400\n60\n0\n1\n10\n20\n1\n11\n20\n1\n12\n20\n1\n-1\n" +
                   work.substr(work.find(" 0 \r\n 0 \r\n 0 \r\n 255 ")));
    // The loose text has bare LFs and stray blanks in its first lines and the writer's own CR LF
    // lines after them, so one input mixes both forms. Unpacked again, it must equal the text of
    // the writer exactly.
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

    // Turns the blank text into one with a single segment. The third value is one more than the
    // number of segments: nfla info counts 1 for a text that has 2 there. The five values inserted
    // behind it are the segment's start, its extent and its style, with lengths in twentieths of a
    // pixel: 2000, 2000, 1000, -400 is a line from (100, 100) to (150, 80).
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
    // The first value of a style part is the number of styles less one, and a width and a colour
    // follow for each. In the first case the text already has width 1 in black, so the movie keeps
    // its two styles. In the second it has only width 3 with colour 255, and the pen's style is
    // added behind it, which makes two again. Width 1 becomes 14 00, 20 twips, and width 3 becomes
    // 3C 00, 60 twips.
    const struct {
        std::vector<std::int64_t> styles;  // the text's style lines from StyleTop on
        const char* stylePart;             // LineStyleCount to NumLineBits in the movie
    } cases[] = {
        {{1, 1, 0, 3, 255}, "02 14 00 00 00 00 3C 00 FF 00 00 04"},
        {{0, 3, 255}, "02 3C 00 FF 00 00 14 00 00 00 00 04"},
    };
    for (const auto& c : cases) {
        auto values = BlankValues();
        // Drops the blank text's own style part, a 0 and one pair, so that the case's values take
        // its place at the end.
        values.resize(values.size() - 3);
        values.insert(values.end(), c.styles.begin(), c.styles.end());
        WriteEditFile("styles.nfla", WorkTextOf(values));
        const ToolRun run = Nfla("export styles.nfla -");
        ASSERT_EQ(run.status, 0) << run.err;
        // Only the style bytes are looked for, since the rest of the movie is not what the case is
        // about.
        EXPECT_NE(run.out.find(HexText(c.stylePart)), std::string::npos);
    }
}

TEST_F(NflaTool, SvgIsTheDrawingTitledWithTheEditFilesName) {
    WriteEditFile("one.nfla", WorkTextOf(OneSegmentValues()));
    const std::string body =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"400\" "
        "height=\"300\" viewBox=\"0 0 400 300\">\n";
    // The segment is stored as 200, 400, 60, 0 in twentieths of a pixel, which gives the path's
    // start at 10 20 and its step of 3 0.
    const std::string picture =
        "<rect width=\"400\" height=\"300\" fill=\"#ffffff\"/>\n"
        "<path d=\"m10 20 3 0\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" "
        "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n</svg>\n";
    const std::string prologue = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    ASSERT_EQ(Nfla("svg one.nfla one.svg").status, 0);
    // The title stands between the opening svg element and the drawing. The text is held in two
    // parts so that the piped run can be checked without it.
    EXPECT_EQ(ReadText(In("one.svg")), prologue + body + "<title>one.nfla</title>\n" + picture);
    const ToolRun piped = Nfla("svg - -", In("one.nfla").string());
    ASSERT_EQ(piped.status, 0) << piped.err;
    // Standard input has no file name to use, so the title element is left out altogether and not
    // written empty.
    EXPECT_EQ(piped.out, prologue + body + picture);
}

// One page of the canvas's size, titled with the edit file's name (untitled from standard
// input); a full disk leaves the old file as it was.
TEST_F(NflaTool, PdfIsOnePageTitledWithTheEditFilesName) {
    WriteEditFile("one.nfla", WorkTextOf(OneSegmentValues()));
    ASSERT_EQ(Nfla("pdf one.nfla one.pdf").status, 0);
    // The page is read back by pdfinfo, a program independent of the tool, into a file in the test
    // folder. That is why one.info appears in the list at the end.
    ASSERT_EQ(
        std::system(("pdfinfo '" + In("one.pdf").string() + "' > '" + In("one.info").string() + "'")
                        .c_str()),
        0);
    const std::string pdfinfo = ReadText(In("one.info"));
    EXPECT_NE(pdfinfo.find("Title:           one.nfla\n"), std::string::npos) << pdfinfo;
    // A canvas pixel is 1/96 inch and a point 1/72, so 400 x 300 pixels make 400 * 72 / 96 = 300
    // by 225 points.
    EXPECT_NE(pdfinfo.find("Page size:       300 x 225 pts"), std::string::npos) << pdfinfo;
    const ToolRun piped = Nfla("pdf - -", In("one.nfla").string());
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(piped.out.find("/Title"), std::string::npos);

    WriteBytes(In("old.pdf"), "the old page");
    const ToolRun full = Nfla("pdf one.nfla /dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "nfla: /dev/full: cannot write: No space left on device\n");
    // The folder named missing does not exist, so the output cannot be created, and the tool must
    // not make the folder either.
    EXPECT_EQ(Nfla("pdf one.nfla missing/old.pdf").status, 1);
    EXPECT_EQ(ReadText(In("old.pdf")), "the old page");
    EXPECT_EQ(Files(), (std::vector<std::string>{"old.pdf", "one.info", "one.nfla", "one.pdf"}));
}

// A reproducible build's SOURCE_DATE_EPOCH dates the PDF, so that two exports of one drawing are
// the same bytes; a value that is no such date leaves the time the PDF is made.
TEST_F(NflaTool, PdfIsDatedBySourceDateEpoch) {
    WriteEditFile("one.nfla", WorkTextOf(OneSegmentValues()));
    // Makes the PDF twice with the given epoch and returns the creation date that pdfinfo reads
    // from the first. The second copy stays as b.pdf for comparing bytes.
    const auto creationDate = [this](const char* epoch) {
        // The shell started by std::system and the tool inherit the environment of this process,
        // so setting the variable here is enough.
        setenv("SOURCE_DATE_EPOCH", epoch, 1);
        const bool made = Nfla("pdf one.nfla a.pdf").status == 0 &&
                          Nfla("pdf one.nfla b.pdf").status == 0 &&
                          std::system(("pdfinfo -isodates '" + In("a.pdf").string() + "' > '" +
                                       In("a.info").string() + "'")
                                          .c_str()) == 0;
        // Unset before anything is checked, so that the value does not reach the runs of later
        // tests in the same process.
        unsetenv("SOURCE_DATE_EPOCH");
        EXPECT_TRUE(made) << epoch;
        const std::string info = ReadText(In("a.info"));
        const std::string label = "CreationDate:    ";
        const std::size_t at = info.find(label);
        // A date such as 2023-11-14T22:13:20Z is 20 characters long. If the label is missing, all
        // of pdfinfo's output is returned, so that the failed comparison prints it.
        return at == std::string::npos ? info : info.substr(at + label.size(), 20);
    };
    // 0 and 253402300799 are the ends of the accepted range: the latter is the last second of the
    // year 9999, and one more is among the refused values below.
    const std::pair<const char*, const char*> dated[] = {{"1700000000", "2023-11-14T22:13:20Z"},
                                                         {"0", "1970-01-01T00:00:00Z"},
                                                         {"253402300799", "9999-12-31T23:59:59Z"}};
    for (const auto& [epoch, date] : dated) {
        EXPECT_EQ(creationDate(epoch), date) << epoch;
        // The epoch must be the only time in the file: any other stamp or random identifier would
        // make the two copies differ.
        EXPECT_EQ(ReadText(In("a.pdf")), ReadText(In("b.pdf"))) << epoch;
    }

    const std::time_t now = std::time(nullptr);
    std::tm today{};
    gmtime_r(&now, &today);
    // For a refused epoch the exact second is not known to the test, so only the year and its dash
    // are compared, in UTC as pdfinfo prints it.
    const std::string thisYear = std::to_string(today.tm_year + 1900) + "-";
    // In turn: empty, no number, negative, digits followed by something else, one second past the
    // year 9999, and a number too large for 64 bits.
    for (const char* epoch : {"", "later", "-5", "17e8", "253402300800", "99999999999999999999"}) {
        EXPECT_EQ(creationDate(epoch).substr(0, 5), thisYear) << epoch;
    }
}

// nfla png draws what nfla render draws of the movie nfla export writes, to the byte.
TEST_F(NflaTool, PngIsTheRenderOfTheExportedMovie) {
    auto values = OneSegmentValues();
    // Replaces the style part by one of two styles: a 1 for the count less one, then a pair of
    // width and colour for each, the second being width 7.
    values.resize(values.size() - 3);
    values.insert(values.end(), {1, 0, 0, 7, 0x3366CC});  // a second style, never the pen's
    // The count is again one more than the segments, so 3 stands for two of them. It must be
    // raised together with the insertion below, or the text would not match its count.
    values[2] = 3;
    // Index 8 is just behind the first segment, whose five values are at 3 to 7. The last of the
    // new values, 2, gives this segment the second style.
    values.insert(values.begin() + 8, {200, 1000, 3000, 2500, 2});
    WriteEditFile("two.nfla", WorkTextOf(values));
    ASSERT_EQ(Nfla("export two.nfla two.swf").status, 0);
    // A scale above 1 and one below it, besides the default. The loop ends with 0.1, so drawn.png
    // is then the picture at that scale, which the piped run is compared with.
    for (const char* scale : {"", " --scale 2.5", " --scale 0.1"}) {
        ASSERT_EQ(Nfla(std::string("render two.swf rendered.png") + scale).status, 0);
        const ToolRun png = Nfla(std::string("png two.nfla drawn.png") + scale);
        ASSERT_EQ(png.status, 0) << png.err;
        EXPECT_EQ(ReadText(In("drawn.png")), ReadText(In("rendered.png"))) << scale;
    }
    const std::string png = ReadText(In("drawn.png"));
    ASSERT_GT(png.size(), 26u);
    // A PNG starts with 8 bytes of signature, 8 of chunk length and type, then 4 each of width and
    // height. Bytes 24 and 25 are therefore the bit depth, 8, and the colour type, 2 for RGB
    // without alpha.
    EXPECT_EQ(png.substr(24, 2), std::string("\x08\x02", 2));  // 8-bit RGB
    const ToolRun piped = Nfla("png - - --scale 0.1", In("two.nfla").string());
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, png);
}

// 96 dots per inch at the canvas's size, as the window's PNG export writes; K times that at K.
TEST_F(NflaTool, PngsCarryTheDensityOfTheirScale) {
    WriteEditFile("one.nfla", WorkTextOf(OneSegmentValues()));
    ASSERT_EQ(Nfla("export one.nfla one.swf").status, 0);
    struct Case {
        const char* scale;
        std::uint32_t dotsPerMetre;
    };
    // 96 dots per inch are 96 / 0.0254 = 3779.5 dots per metre, rounded to 3780. The scale is
    // applied before rounding: twice that is 7559.06 and gives 7559, not 7560, and half of it is
    // 1889.8 and gives 1890.
    for (const Case c : {Case{"", 3780}, Case{" --scale 1", 3780}, Case{" --scale 2", 7559},
                         Case{" --scale 0.5", 1890}}) {
        for (const char* command : {"png one.nfla out.png", "render one.swf out.png"}) {
            ASSERT_EQ(Nfla(std::string(command) + c.scale).status, 0);
            EXPECT_EQ(DensityOfPng(ReadText(In("out.png"))),
                      (PngDensity{c.dotsPerMetre, c.dotsPerMetre}))
                << command << c.scale;
        }
    }
}

TEST_F(NflaTool, PngTooLargeIsRefusedWithNothingWritten) {
    WriteEditFile("one.nfla", WorkTextOf(OneSegmentValues()));
    WriteBytes(In("old.png"), "the old picture");
    // A scale of 64 is allowed on the command line, but 400 * 64 = 25600 pixels is over the limit
    // of 8192. That shows only once the canvas is read, so the status is 1 and not 2.
    const ToolRun run = Nfla("png one.nfla old.png --scale 64");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "nfla: one.nfla: the picture would be larger than 8192 pixels a side\n");
    EXPECT_EQ(ReadText(In("old.png")), "the old picture");
}

TEST_F(NflaTool, InvalidWorkTextIsRefusedWithItsLineAndNoOutput) {
    auto values = OneSegmentValues();
    values[0] = 1001;
    WriteBytes(In("wide.work"), WorkTextOf(values));
    const ToolRun run = Nfla("pack wide.work wide.nfla");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "nfla: wide.work: line 1: canvas width is 1001, outside 1..1000\n");

    WriteBytes(In("kept.nfla"), "the old edit file");
    // An invalid input must be found before the output is replaced, so the file already there
    // keeps its content.
    EXPECT_EQ(Nfla("pack wide.work kept.nfla").status, 1);
    EXPECT_EQ(ReadText(In("kept.nfla")), "the old edit file");
    EXPECT_EQ(Nfla("pack missing.work out.nfla").status, 1);
    // Neither wide.nfla nor out.nfla may have been created, not even empty.
    EXPECT_EQ(Files(), (std::vector<std::string>{"kept.nfla", "wide.work"}));
}

TEST_F(NflaTool, DamagedEditFilesGiveAMessageAndNoOutput) {
    const std::string work = WorkTextOf(OneSegmentValues());
    const std::string compressed = testing::Gzip(work);
    // A gzip member ends in 8 bytes, the CRC-32 and the length. Cutting 5 leaves the compressed
    // text whole and only the trailer short, so the file must be refused although all its text
    // could be inflated.
    WriteBytes(In("cut.nfla"), compressed.substr(0, compressed.size() - 5));
    WriteBytes(In("plain.nfla"), work);
    // The gzip stream is sound here and what it holds is not a work text, so the refusal has to
    // come from reading the text.
    WriteEditFile("junk.nfla", "\x01\x02 not a work text");
    WriteBytes(In("old.swf"), "the old movie");
    for (const char* input : {"cut.nfla", "plain.nfla", "junk.nfla", "missing.nfla"}) {
        const ToolRun exported = Nfla(std::string("export ") + input + " old.swf");
        EXPECT_EQ(exported.status, 1) << input;
        // Only the start of the message is compared, because the reason after the file's name
        // differs from one input to the next.
        EXPECT_EQ(exported.err.rfind("nfla: " + std::string(input) + ": ", 0), 0u) << exported.err;
        EXPECT_EQ(Nfla(std::string("info ") + input).status, 1) << input;
        // Each picture command is given the existing old.swf as its output, so that an output
        // replaced before the input was checked would show at the end.
        for (const char* picture : {"svg ", "png ", "png --size 128 ", "pdf "}) {
            const ToolRun drawn = Nfla(picture + std::string(input) + " old.swf");
            EXPECT_EQ(drawn.status, 1) << picture << input;
            EXPECT_EQ(drawn.err.rfind("nfla: " + std::string(input) + ": ", 0), 0u) << drawn.err;
        }
    }
    EXPECT_EQ(Nfla("cat cut.nfla").status, 1);
    EXPECT_EQ(Nfla("cat plain.nfla").status, 1);
    EXPECT_EQ(ReadText(In("old.swf")), "the old movie");
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"cut.nfla", "junk.nfla", "old.swf", "plain.nfla"}));
}

// The replay as the writer lays it out, which nfla info and nfla render --frame read back.
TEST_F(NflaTool, ReplayWritesTheAnimatedMovie) {
    const std::string work = WorkTextOf(OneSegmentValues());
    WriteEditFile("one.nfla", work);
    ASSERT_EQ(Nfla("replay one.nfla one.swf --seconds 1 --fps 2").status, 0);
    // The expected movie is built in the test's own process from the same work text. The program's
    // state has to be reset first and the text read into it, because BuildReplayMovie is given no
    // drawing, only the duration and the frame rate.
    testing::StartFreshProgram();
    ASSERT_TRUE(ReadWorkText(work).ok);
    std::vector<std::uint8_t> movie;
    BuildReplayMovie(movie, 1, 2);
    EXPECT_EQ(ReadText(In("one.swf")), std::string(movie.begin(), movie.end()));
    // One second at 2 frames a second makes 2 frames.
    EXPECT_EQ(Nfla("info one.swf").out, "stage: 400 x 300\nframes: 2\nframe rate: 2\n");

    ASSERT_EQ(Nfla("render one.swf last.png --frame 2").status, 0);
    ASSERT_EQ(Nfla("export one.nfla one-frame.swf").status, 0);
    ASSERT_EQ(Nfla("render one-frame.swf exported.png").status, 0);
    // The replay's last frame must show the finished drawing, exactly as the exported movie of one
    // frame does.
    EXPECT_EQ(ReadText(In("last.png")), ReadText(In("exported.png")));
    const ToolRun past = Nfla("render one.swf past.png --frame 3");
    EXPECT_EQ(past.status, 1);
    EXPECT_EQ(past.err, "nfla: one.swf: the movie has no frame 3; it has 2\n");

    const ToolRun piped = Nfla("replay - -", In("one.nfla").string());
    ASSERT_EQ(piped.status, 0) << piped.err;
    WriteBytes(In("default.swf"), piped.out);
    // Without options a replay has 120 frames at 12 a second, so it lasts 10 seconds.
    EXPECT_EQ(Nfla("info default.swf").out, "stage: 400 x 300\nframes: 120\nframe rate: 12\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{"default.swf", "exported.png", "last.png",
                                                 "one-frame.swf", "one.nfla", "one.swf"}));
}

TEST_F(NflaTool, ReplayToSvgWritesTheSelfDrawingPicture) {
    const std::string work = WorkTextOf(OneSegmentValues());
    WriteEditFile("one.nfla", work);
    ASSERT_EQ(Nfla("replay one.nfla one.svg --seconds 3").status, 0);
    // The expected text is made as for the movie: a fresh state, the work text read into it, then
    // the writer called with the title and duration that the tool should use.
    testing::StartFreshProgram();
    ASSERT_TRUE(ReadWorkText(work).ok);
    std::string svg;
    WriteSvgReplayText(svg, "one.nfla", 3);
    EXPECT_EQ(ReadText(In("one.svg")), svg);
    // 3 seconds in 36 steps are 83.3 ms a step, written as 83.
    EXPECT_NE(svg.find("animation-delay:83ms"), std::string::npos);  // the first of 36 steps
}

TEST_F(NflaTool, ReplayThatCannotBeWrittenIsRefused) {
    WriteEditFile("one.nfla", WorkTextOf(OneSegmentValues()));
    WriteBytes(In("old.swf"), "the old movie");
    for (const char* arguments :
         {"replay one.nfla old.swf --fps 61", "replay one.nfla old.swf --seconds 0",
          "replay one.nfla one.nfla", "replay missing.nfla old.swf"}) {
        // The first two are usage errors and the others failures with files, so only a status
        // other than 0 is common to them.
        EXPECT_NE(Nfla(arguments).status, 0) << arguments;
    }
    const ToolRun full = Nfla("replay one.nfla /dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err.rfind("nfla: /dev/full: ", 0), 0u) << full.err;
    EXPECT_EQ(ReadText(In("old.swf")), "the old movie");
    EXPECT_EQ(Files(), (std::vector<std::string>{"old.swf", "one.nfla"}));
}

TEST_F(NflaTool, ReplayToWebpAndGifWritesAnimatedPictures) {
    WriteEditFile("one.nfla", WorkTextOf(OneSegmentValues()));
    // The picture's kind is told by its first bytes: a WebP file is a RIFF container, and a GIF
    // begins with its version. The third name has no ending, so there only --format can have
    // chosen the kind.
    const struct {
        const char* arguments;
        const char* file;
        std::string_view magic;
    } cases[] = {
        {"replay one.nfla one.webp --seconds 2 --fps 5", "one.webp", "RIFF"},
        {"replay one.nfla one.gif --scale 2", "one.gif", "GIF89a"},
        {"replay --format webp one.nfla picture", "picture", "RIFF"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Nfla(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments << ": " << run.err;
        EXPECT_EQ(ReadText(In(c.file)).substr(0, c.magic.size()), c.magic) << c.arguments;
    }
}

TEST_F(NflaTool, AnimatedReplayThatCannotBeMadeIsRefused) {
    WriteEditFile("one.nfla", WorkTextOf(OneSegmentValues()));
    WriteBytes(In("old.gif"), "the old picture");
    // A scale outside the range, or one given for a movie, is a usage error with status 2. A scale
    // of 40 is within the range but makes 400 * 40 = 16000 pixels, over the limit of 8192, which
    // is known only after the edit file is read, so its status is 1.
    const struct {
        const char* arguments;
        int status;
        const char* message;  // how standard error starts
    } cases[] = {
        {"replay one.nfla old.gif --scale 0", 2,
         "nfla: --scale wants a number above 0 and at most 64"},
        {"replay one.nfla old.gif --scale 65", 2,
         "nfla: --scale wants a number above 0 and at most 64"},
        {"replay one.nfla old.gif --scale two", 2,
         "nfla: --scale wants a number above 0 and at most 64"},
        {"replay one.nfla old.swf --scale 2", 2, "nfla: only a WebP or GIF replay takes --scale"},
        {"replay one.nfla old.gif --scale 40", 1, "nfla: one.nfla: the picture would be larger"},
        {"replay one.nfla one.nfla --format gif", 1, "nfla: "},
        {"replay one.nfla /dev/full --format webp", 1, "nfla: /dev/full: "},
        {"replay one.nfla /dev/full --format gif", 1, "nfla: /dev/full: "},
    };
    for (const auto& c : cases) {
        const ToolRun run = Nfla(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << c.arguments << ": " << run.err;
    }
    EXPECT_EQ(ReadText(In("old.gif")), "the old picture");
    EXPECT_EQ(Files(), (std::vector<std::string>{"old.gif", "one.nfla"}));
}

// A command whose output is its own input would replace the input by what it made of it.
TEST_F(NflaTool, OutputThatIsTheInputIsRefusedAndTheInputKept) {
    WriteEditFile("a.nfla", WorkTextOf(OneSegmentValues()));
    WriteBytes(In("a.work"), WorkTextOf(OneSegmentValues()));
    WriteBytes(In("a.swf"), HexText(BlankMovie));
    // The link's target is relative to the folder the link is in, so it leads to the a.nfla beside
    // it.
    std::filesystem::create_symlink("a.nfla", In("link.nfla"));
    const std::string before = ReadText(In("a.nfla"));
    // The input is reached by the same name, by another spelling of the path and through a
    // symbolic link, so comparing the two names as text would not catch every case.
    for (const char* arguments :
         {"export a.nfla a.nfla", "export a.nfla ./a.nfla", "export a.nfla link.nfla",
          "pack a.work a.work", "render a.swf a.swf", "render a.swf a.swf --scale 2",
          "svg a.nfla a.nfla", "png a.nfla link.nfla --scale 2", "png a.nfla a.nfla --size 64",
          "pdf a.nfla link.nfla", "replay a.nfla link.nfla", "render a.swf a.swf --frame 1"}) {
        const ToolRun run = Nfla(arguments);
        EXPECT_EQ(run.status, 1) << arguments;
        EXPECT_NE(run.err.find("is the input file"), std::string::npos) << arguments << run.err;
    }
    EXPECT_EQ(ReadText(In("a.nfla")), before);
    EXPECT_EQ(ReadText(In("a.work")), WorkTextOf(OneSegmentValues()));
    // The link is still listed under its name, and no output begun before the refusal may be left
    // in the folder.
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.nfla", "a.swf", "a.work", "link.nfla"}));
}

}  // namespace
}  // namespace nubiro
