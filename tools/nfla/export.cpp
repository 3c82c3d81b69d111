// nfla export: the movie the program writes when, right after start-up, it opens the edit file
// and exports: the document is read as Open reads it, the pen's style (width 1, black) is found
// or added as the rebuild does, and the movie is built by the program's own writer.
#include <array>
#include <string>
#include <string_view>

#include "commands.h"
#include "swf/movie_writer.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

constexpr std::array Formats{OutputFormat::Swf};

int Export(const ParsedArguments& args) {
    const std::string& input = args.operands[0];
    const std::string& output = args.operands[1];
    if (!OpenDrawingFor(input, output)) return ExitFailure;
    AddStartPenStyle();
    BuildMovie();
    const std::string_view movie(reinterpret_cast<const char*>(MovieBuffer.data()),
                                 static_cast<std::size_t>(MovieLength));
    return WriteOutput(output, movie) ? ExitOk : ExitFailure;
}

}  // namespace

const Command ExportCommand{
    "export", "IN.nfla OUT.swf", {}, Formats, "write the movie of an edit file", {}, Export};

}  // namespace nubiro::nfla
