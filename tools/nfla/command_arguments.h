// Reading nfla's command line with getopt_long: long options as "--scale 2" or "--scale=2", in
// any place among the operands, "--" ending them; -h and --help for every command. What is
// wrong is named on standard error, with a hint to see --help.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands.h"

namespace nubiro::nfla {

constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// The command's arguments from argv (argv[0] the command's name); the exit status instead after
// --help, printed on standard output, or after a usage error.
std::optional<int> ParseCommandArguments(const Command& command, int argc, char** argv,
                                         ParsedArguments& parsed);

enum class ToolRequest { RunCommand, PrintHelp, PrintVersion };

// nfla's own options, before the command's name: what is asked for, and for RunCommand where in
// argv the command's name is; the exit status instead after a usage error.
std::optional<int> ReadToolOptions(int argc, char** argv, ToolRequest& request, int& first);

// Prints "nfla: problem" and the hint to see the usage of command (nfla's own when null);
// gives ExitUsage.
int UsageError(const Command* command, const std::string& problem);

// "nfla png IN.nfla OUT.png [--scale K]"
std::string UsageLine(const Command& command);

}  // namespace nubiro::nfla
