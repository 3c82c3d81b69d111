// The subcommands of nfla: what each takes on its command line, and what runs it. A new command is
// a file defining its Command and a row in main.cpp's table; a new option is a row in its
// command's options.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output_format.h"

namespace nubiro::nfla {

struct OptionSyntax {
    std::string_view name;   // "scale" for --scale
    std::string_view value;  // what the usage calls its value ("K"); every option takes one
};

struct ParsedArguments;

struct Command {
    std::string_view name;      // "png"
    std::string_view operands;  // "IN.nfla OUT.png": the usage's words, one a file
    std::span<const OptionSyntax> options;
    // What the command writes to its last operand, the first unless --format or the output's
    // extension names another. More than one gives the command --format.
    std::span<const OutputFormat> formats;
    std::string_view summary;  // one line for nfla --help
    std::string_view help;     // more for nfla NAME --help; may be empty
    int (*run)(const ParsedArguments&);
};

// A command's arguments as getopt_long has read them.
struct ParsedArguments {
    const Command* command = nullptr;
    std::vector<std::string> operands;
    std::vector<std::pair<std::string_view, std::string>> options;  // name and value, as given
    OutputFormat format = OutputFormat::Swf;                        // for a command that writes

    // The value last given for the option name; null when it was not given.
    const std::string* Value(std::string_view name) const;
};

extern const Command CatCommand;
extern const Command PackCommand;
extern const Command ExportCommand;
extern const Command InfoCommand;
extern const Command RenderCommand;
extern const Command SvgCommand;
extern const Command PngCommand;
extern const Command PdfCommand;
extern const Command ReplayCommand;

}  // namespace nubiro::nfla
