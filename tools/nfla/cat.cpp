// nfla cat: the work text inside an edit file, byte for byte.
#include "commands.h"
#include "tool_io.h"

namespace nubiro::nfla {

int CatCommand(const Arguments& args) {
    if (const auto exit = CheckUsage(args, 1, "nfla cat IN.nfla")) return *exit;
    std::string text;
    if (!ReadEditFile(args[0], text)) return ExitFailure;
    return WriteOutput("-", text) ? ExitOk : ExitFailure;
}

}  // namespace nubiro::nfla
