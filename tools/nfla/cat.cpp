// nfla cat: the work text inside an edit file, byte for byte.
#include "commands.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

int Cat(const ParsedArguments& args) {
    std::string text;
    if (!ReadEditFile(args.operands[0], text)) return ExitFailure;
    return WriteOutput("-", text) ? ExitOk : ExitFailure;
}

}  // namespace

const Command CatCommand{"cat", "IN.nfla", {}, {}, "print the work text inside an edit file",
                         {},    Cat};

}  // namespace nubiro::nfla
