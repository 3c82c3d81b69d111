// nfla: the command-line companion of the drawing program, working on its edit files with the
// program's own reader, writer and compression.
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "commands.h"
#include "tool_io.h"

namespace {

using nubiro::nfla::Arguments;

struct Subcommand {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
    int (*run)(const Arguments&);
};

constexpr std::array<Subcommand, 8> Subcommands{{
    {"cat", "nfla cat IN.nfla", "print the work text inside an edit file",
     nubiro::nfla::CatCommand},
    {"pack", "nfla pack WORK OUT.nfla", "check a work text and make it an edit file",
     nubiro::nfla::PackCommand},
    {"export", "nfla export IN.nfla OUT.swf", "write the movie of an edit file",
     nubiro::nfla::ExportCommand},
    {"info", "nfla info IN.nfla|IN.swf",
     "print a drawing's size and counts, or a movie's frames and rate", nubiro::nfla::InfoCommand},
    {"render", "nfla render IN.swf OUT.png [--scale K] [--frame N]",
     "draw a movie's frame (the first unless N) as a PNG picture", nubiro::nfla::RenderCommand},
    {"svg", "nfla svg IN.nfla OUT.svg", "write an edit file's drawing as an SVG picture",
     nubiro::nfla::SvgCommand},
    {"png", "nfla png IN.nfla OUT.png [--scale K]", "draw an edit file's drawing as a PNG picture",
     nubiro::nfla::PngCommand},
    {"replay", "nfla replay IN.nfla OUT.swf|OUT.svg [--seconds S] [--fps F]",
     "write a movie or SVG that replays the drawing's making", nubiro::nfla::ReplayCommand},
}};

void PrintHelp() {
    std::puts("usage: nfla COMMAND ARGUMENTS...\n");
    constexpr int UsageColumn = 40;
    for (const Subcommand& command : Subcommands) {
        const auto usageLength = static_cast<int>(command.usage.size());
        // A usage too long for its column has the summary on a line of its own.
        std::printf(usageLength > UsageColumn ? "  %.*s\n  %-40s %.*s\n" : "  %-40.*s%s %.*s\n",
                    usageLength, command.usage.data(), "", static_cast<int>(command.summary.size()),
                    command.summary.data());
    }
    std::puts(
        "\n\"-\" stands for standard input or output. Exit status: 0 done, 1 failed,\n"
        "2 wrong usage. nfla --version prints its version.");
}

int UsageError() {
    std::fputs("usage: nfla COMMAND ARGUMENTS... (nfla --help lists the commands)\n", stderr);
    return nubiro::nfla::ExitUsage;
}

// What the command printed reaches standard output, or the failure is told and the command
// fails: a full disk or a closed stream must not pass for success.
int FinishOutput(int status) {
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return status;
    const int error = errno;
    std::fprintf(stderr, "nfla: standard output: %s\n",
                 error != 0 ? std::strerror(error) : "cannot write");
    return status == nubiro::nfla::ExitOk ? nubiro::nfla::ExitFailure : status;
}

int Run(int argc, char** argv) {
    if (argc < 2) return UsageError();
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h") {
        PrintHelp();
        return nubiro::nfla::ExitOk;
    }
    if (name == "--version") {
        std::puts("nfla (ヌビロ式フラッシュ) " NUBIRO_VERSION);
        return nubiro::nfla::ExitOk;
    }
    for (const Subcommand& command : Subcommands) {
        if (command.name == name) return command.run(Arguments(argv + 2, argv + argc));
    }
    std::fprintf(stderr, "nfla: unknown command \"%s\"\n", argv[1]);
    return UsageError();
}

}  // namespace

int main(int argc, char** argv) { return FinishOutput(Run(argc, argv)); }
