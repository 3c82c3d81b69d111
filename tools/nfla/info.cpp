// nfla info: the canvas size, the number of segments and the number of line styles of an edit
// file, one per line.
#include <cstdio>

#include "commands.h"
#include "document/document.h"
#include "tool_io.h"

namespace nubiro::nfla {

int InfoCommand(const Arguments& args) {
    if (const auto exit = CheckUsage(args, 1, "nfla info IN.nfla")) return *exit;
    std::string text;
    if (!ReadEditFile(args[0], text) || !OpenWorkText(args[0], text)) return ExitFailure;
    std::printf("canvas: %d x %d\n", CanvasWidth, CanvasHeight);
    std::printf("segments: %d\n", SegmentCount - 1);
    std::printf("line styles: %d\n", StyleTop + 1);
    return std::fflush(stdout) == 0 ? ExitOk : ExitFailure;
}

}  // namespace nubiro::nfla
