// nfla svg: an edit file as an SVG picture, written by the program's own SVG writer and titled
// with the edit file's name.
#include <array>
#include <string>

#include "commands.h"
#include "files/svg_writer.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

constexpr std::array Formats{OutputFormat::Svg};

int Svg(const ParsedArguments& args) {
    const std::string& input = args.operands[0];
    const std::string& output = args.operands[1];
    if (!OpenDrawingFor(input, output)) return ExitFailure;
    const std::string title = DrawingTitle(input);
    std::string svg;
    WriteSvgText(svg, title);
    return WriteOutput(output, svg) ? ExitOk : ExitFailure;
}

}  // namespace

const Command SvgCommand{
    "svg", "IN.nfla OUT.svg", {}, Formats, "write an edit file's drawing as an SVG picture", {},
    Svg};

}  // namespace nubiro::nfla
