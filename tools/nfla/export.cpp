// nfla export: the movie the program writes when, right after start-up, it opens the edit file
// and exports: the document is read as Open reads it, the pen's style (width 1, black) is found
// or added as the rebuild does, and the movie is built by the program's own writer.
#include <string>
#include <string_view>

#include "commands.h"
#include "swf/movie_writer.h"
#include "tool_io.h"

namespace nubiro::nfla {

int ExportCommand(const Arguments& args) {
    if (const auto exit = CheckUsage(args, 2, "nfla export IN.nfla OUT.swf")) return *exit;
    if (!DistinctFiles(args[0], args[1])) return ExitFailure;
    std::string text;
    if (!ReadEditFile(args[0], text) || !OpenWorkText(args[0], text)) return ExitFailure;
    AddStartPenStyle();
    BuildMovie();
    const std::string_view movie(reinterpret_cast<const char*>(MovieBuffer.data()),
                                 static_cast<std::size_t>(MovieLength));
    return WriteOutput(args[1], movie) ? ExitOk : ExitFailure;
}

}  // namespace nubiro::nfla
