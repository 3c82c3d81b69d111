// nfla svg: an edit file as an SVG picture, written by the program's own SVG writer and titled
// with the edit file's name.
#include <filesystem>
#include <string>

#include "commands.h"
#include "files/svg_writer.h"
#include "tool_io.h"

namespace nubiro::nfla {

int SvgCommand(const Arguments& args) {
    if (const auto exit = CheckUsage(args, 2, "nfla svg IN.nfla OUT.svg")) return *exit;
    if (!DistinctFiles(args[0], args[1])) return ExitFailure;
    std::string text;
    if (!ReadEditFile(args[0], text) || !OpenWorkText(args[0], text)) return ExitFailure;
    const std::string title = args[0] == "-" ? "" : std::filesystem::path(args[0]).filename();
    std::string svg;
    WriteSvgText(svg, title);
    return WriteOutput(args[1], svg) ? ExitOk : ExitFailure;
}

}  // namespace nubiro::nfla
