/*
 * Turns argv into a tool request or a command's parsed arguments with getopt_long. ReadToolOptions
 * handles the words before the command's name, ParseCommandArguments those after it, and both scan
 * with a table from TableFor. An optional exit code links the steps: a value means the run is
 * over, its message already printed, and nullopt means carry on. The scans and the error helpers
 * share getopt_long's globals optind, optopt and optarg, so a refusal must be reported before
 * another scan starts.
 */
#include "command_arguments.h"

#include <getopt.h>

#include <algorithm>
#include <cstdio>

namespace nubiro::nfla {

namespace {

constexpr int HelpKey = 'h';
// getopt_long's own results ':' and '?' and the key 'h' are also below this, so one comparison
// separates a command's options from refusals.
constexpr int FirstOptionKey = 256;  // past every short option's character
constexpr OptionSyntax FormatOption{"format", "FORMAT"};

// The command's options as getopt_long takes them: theirs, then --format where the command has
// a choice, then --help; the key of the option at i is FirstOptionKey + i.
struct OptionTable {
    std::vector<OptionSyntax> syntax;
    std::vector<option> options;  // ends in the zero entry getopt_long wants
};

OptionTable TableFor(const Command* command) {
    OptionTable table;
    if (command != nullptr) {
        table.syntax.assign(command->options.begin(), command->options.end());
        // With a single format there is nothing to choose, so --format is then refused as an
        // unknown option.
        if (command->formats.size() > 1) table.syntax.push_back(FormatOption);
    }
    for (std::size_t i = 0; i < table.syntax.size(); ++i) {
        // getopt_long reads a name up to its zero character, so each name's data() has to be
        // zero-terminated.
        table.options.push_back({table.syntax[i].name.data(), required_argument, nullptr,
                                 FirstOptionKey + static_cast<int>(i)});
    }
    table.options.push_back({"help", no_argument, nullptr, HelpKey});
    if (command == nullptr) {
        // Sharing the key of option 0 is harmless: without a command the syntax list is empty.
        table.options.push_back({"version", no_argument, nullptr, FirstOptionKey});
    }
    table.options.push_back({nullptr, 0, nullptr, 0});
    return table;
}

// Looks a key up backwards for messages: 'h' gives "--help", while a key outside the table is
// taken as a short option's character, so 'x' gives "-x".
std::string OptionNameOf(const OptionTable& table, int key) {
    for (const option& entry : table.options) {
        if (entry.name != nullptr && entry.val == key) return std::string("--") + entry.name;
    }
    return "-" + std::string(1, static_cast<char>(key));
}

// The word getopt_long refused: "-x", or a long option as written, without its value.
std::string RefusedWord(int argc, char** argv) {
    if (optopt != 0) return "-" + std::string(1, static_cast<char>(optopt));
    // For an unknown or ambiguous long option optopt is 0 and optind is already past the word:
    // "--bogus=3" is at optind - 1 and is told as "--bogus".
    const std::string word = optind > 0 && optind <= argc ? argv[optind - 1] : "";
    return word.substr(0, word.find('='));
}

// getopt_long accepts unique abbreviations, so a refused prefix that fits more than one name was
// ambiguous rather than unknown. Words under three characters, such as "-x", hold no long name.
bool IsAmbiguous(const OptionTable& table, const std::string& word) {
    if (word.size() < 3) return false;
    const std::string_view prefix = std::string_view(word).substr(2);
    return std::count_if(table.options.begin(), table.options.end(), [prefix](const option& o) {
               return o.name != nullptr && std::string_view(o.name).starts_with(prefix);
           }) > 1;
}

// What getopt_long refused, told; ExitUsage.
int OptionError(const Command* command, const OptionTable& table, int result, int argc,
                char** argv) {
    // The ':' leading the option strings makes getopt_long return ':' for a missing value instead
    // of '?', with the option's key in optopt.
    if (result == ':') return UsageError(command, OptionNameOf(table, optopt) + " wants a value");
    // A known option's key in optopt: a value given to one that takes none ("--help=1").
    const bool knownOption =
        optopt != 0 && std::any_of(table.options.begin(), table.options.end(), [](const option& o) {
            return o.name != nullptr && o.val == optopt;
        });
    if (knownOption) return UsageError(command, OptionNameOf(table, optopt) + " takes no value");
    const std::string word = RefusedWord(argc, argv);
    return UsageError(
        command,
        (IsAmbiguous(table, word) ? "ambiguous option '" : "unknown option '") + word + "'");
}

// The output's format: as --format names it, else as the output's name ends, else the
// command's first; ExitUsage after a message for a format the command does not write.
std::optional<int> ChooseFormat(const Command& command, ParsedArguments& parsed) {
    if (command.formats.empty()) return std::nullopt;
    parsed.format = command.formats.front();
    if (const std::string* named = parsed.Value(FormatOption.name)) {
        const auto format = FormatNamed(*named);
        // A format that exists but is not among this command's is refused just like an unknown
        // name.
        if (!format || std::find(command.formats.begin(), command.formats.end(), *format) ==
                           command.formats.end()) {
            return UsageError(&command, "--format wants " + FormatChoices(command.formats) +
                                            ", not '" + *named + "'");
        }
        parsed.format = *format;
    } else if (const auto format = FormatOfName(parsed.operands.back(), command.formats)) {
        parsed.format = *format;
    }
    return std::nullopt;
}

// Counts separators, so words must be parted by single spaces: "IN OUT" has one space and gives 2,
// an empty text gives 0.
std::size_t WordCount(std::string_view words) {
    return static_cast<std::size_t>(std::count(words.begin(), words.end(), ' ')) +
           (words.empty() ? 0 : 1);
}

// The index must be below WordCount: past the last space find returns npos, npos + 1 wraps to 0,
// and the last word would come back again.
std::string_view Word(std::string_view words, std::size_t index) {
    for (std::size_t i = 0; i < index; ++i) words.remove_prefix(words.find(' ') + 1);
    return words.substr(0, words.find(' '));
}

}  // namespace

const std::string* ParsedArguments::Value(std::string_view name) const {
    // Searched from the end, so the last of a repeated option wins. The pointer leads into options
    // and holds only while that list is unchanged.
    for (auto given = options.rbegin(); given != options.rend(); ++given) {
        if (given->first == name) return &given->second;
    }
    return nullptr;
}

int UsageError(const Command* command, const std::string& problem) {
    const std::string help =
        command == nullptr ? "nfla --help" : "nfla " + std::string(command->name) + " --help";
    std::fprintf(stderr, "nfla: %s\nnfla: try '%s' for more information\n", problem.c_str(),
                 help.c_str());
    return ExitUsage;
}

std::string UsageLine(const Command& command) {
    std::string line = "nfla " + std::string(command.name) + " " + std::string(command.operands);
    // Built from the same table the parser uses, so the usage line names the options that are
    // accepted.
    for (const OptionSyntax& option : TableFor(&command).syntax) {
        line += " [--" + std::string(option.name) + " " +
                (option.name == FormatOption.name ? FormatChoices(command.formats)
                                                  : std::string(option.value)) +
                "]";
    }
    return line;
}

std::optional<int> ParseCommandArguments(const Command& command, int argc, char** argv,
                                         ParsedArguments& parsed) {
    const OptionTable table = TableFor(&command);
    parsed.command = &command;
    optind = 0;  // a fresh scan: the tool's own options were read before
    opterr = 0;
    for (;;) {
        const int key = getopt_long(argc, argv, ":h", table.options.data(), nullptr);
        if (key == -1) break;
        if (key == HelpKey) {
            std::printf("usage: %s\n%.*s\n", UsageLine(command).c_str(),
                        static_cast<int>(command.summary.size()), command.summary.data());
            if (!command.help.empty()) {
                std::printf("%.*s", static_cast<int>(command.help.size()), command.help.data());
            }
            // Help ends the scan at once, before operands are counted, so it works without them; a
            // bad option ahead of it is still reported first.
            return ExitOk;
        }
        if (key < FirstOptionKey) return OptionError(&command, table, key, argc, argv);
        parsed.options.emplace_back(
            table.syntax[static_cast<std::size_t>(key - FirstOptionKey)].name, optarg);
    }
    // By default getopt_long moves operands behind the options as it scans, so those written
    // between options are found here too.
    parsed.operands.assign(argv + optind, argv + argc);
    const std::size_t wanted = WordCount(command.operands);
    if (parsed.operands.size() < wanted) {
        // The number given is the index of the first one missing: with "IN OUT" and one operand,
        // Word(…, 1) names OUT.
        return UsageError(&command, "missing operand " + std::string(Word(command.operands,
                                                                          parsed.operands.size())));
    }
    if (parsed.operands.size() > wanted) {
        return UsageError(&command, "extra operand '" + parsed.operands[wanted] + "'");
    }
    // Comes last because the choice may read the last operand's name, which the count above has to
    // vouch for.
    return ChooseFormat(command, parsed);
}

std::optional<int> ReadToolOptions(int argc, char** argv, ToolRequest& request, int& first) {
    const OptionTable table = TableFor(nullptr);
    optind = 0;
    opterr = 0;
    // "+": the first operand, the command's name, ends nfla's own options.
    for (;;) {
        const int key = getopt_long(argc, argv, "+:h", table.options.data(), nullptr);
        if (key == -1) break;
        if (key == HelpKey || key == FirstOptionKey) {
            // The first option decides: "--version --help" prints the version. first stays unset
            // here, as it has meaning only with RunCommand.
            request = key == HelpKey ? ToolRequest::PrintHelp : ToolRequest::PrintVersion;
            return std::nullopt;
        }
        return OptionError(nullptr, table, key, argc, argv);
    }
    if (optind >= argc) return UsageError(nullptr, "missing command");
    request = ToolRequest::RunCommand;
    first = optind;
    return std::nullopt;
}

}  // namespace nubiro::nfla
