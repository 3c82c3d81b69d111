// nfla: the command-line companion of the drawing program, working on its edit files with the
// program's own reader, writer and compression.
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "command_arguments.h"
#include "commands.h"
#include "files/standard_streams.h"

namespace {

using nubiro::nfla::Command;

// In the order nfla --help lists them.
constexpr std::array<const Command*, 9> Commands{
    &nubiro::nfla::CatCommand,  &nubiro::nfla::PackCommand,   &nubiro::nfla::ExportCommand,
    &nubiro::nfla::InfoCommand, &nubiro::nfla::RenderCommand, &nubiro::nfla::SvgCommand,
    &nubiro::nfla::PngCommand,  &nubiro::nfla::PdfCommand,    &nubiro::nfla::ReplayCommand,
};

void PrintHelp() {
    std::puts("usage: nfla COMMAND ARGUMENTS...\n");
    constexpr int UsageColumn = 40;
    for (const Command* command : Commands) {
        const std::string usage = nubiro::nfla::UsageLine(*command);
        const auto usageLength = static_cast<int>(usage.size());
        // A usage too long for its column has the summary on a line of its own.
        std::printf(usageLength > UsageColumn ? "  %s\n  %-40s %.*s\n" : "  %-40s%s %.*s\n",
                    usage.c_str(), "", static_cast<int>(command->summary.size()),
                    command->summary.data());
    }
    std::puts(
        "\n\"-\" stands for standard input or output; --format chooses what is written where\n"
        "the output's name cannot. nfla COMMAND --help tells more of a command.\n"
        "Exit status: 0 done, 1 failed, 2 wrong usage. nfla --version prints its version.");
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
    nubiro::nfla::ToolRequest request{};
    int first = 0;
    if (const auto exit = nubiro::nfla::ReadToolOptions(argc, argv, request, first)) return *exit;
    if (request == nubiro::nfla::ToolRequest::PrintHelp) {
        PrintHelp();
        return nubiro::nfla::ExitOk;
    }
    if (request == nubiro::nfla::ToolRequest::PrintVersion) {
        std::puts("nfla " NUBIRO_VERSION);
        return nubiro::nfla::ExitOk;
    }
    const std::string name = argv[first];
    for (const Command* command : Commands) {
        if (command->name != name) continue;
        nubiro::nfla::ParsedArguments parsed;
        if (const auto exit =
                nubiro::nfla::ParseCommandArguments(*command, argc - first, argv + first, parsed)) {
            return *exit;
        }
        return command->run(parsed);
    }
    return nubiro::nfla::UsageError(nullptr, "unknown command '" + name + "'");
}

}  // namespace

int main(int argc, char** argv) {
    nubiro::OpenClosedStandardStreams();
    return FinishOutput(Run(argc, argv));
}
