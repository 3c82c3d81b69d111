// nfla pack: a work text, checked by the program's own reader, made into an edit file. What is
// stored is the text as the program writes the document, so the edit file always holds a work
// text in the writer's exact form.
#include <string>

#include "commands.h"
#include "files/edit_file.h"
#include "tool_io.h"

namespace nubiro::nfla {

int PackCommand(const Arguments& args) {
    if (const auto exit = CheckUsage(args, 2, "nfla pack WORK OUT.nfla")) return *exit;
    if (!DistinctFiles(args[0], args[1])) return ExitFailure;
    std::string input;
    if (!ReadInput(args[0], input) || !OpenWorkText(args[0], input)) return ExitFailure;
    std::string compressed;
    if (const FileResult encoded = EncodeEditFile(compressed); !encoded.ok) {
        return Fail(args[1], encoded);
    }
    return WriteOutput(args[1], compressed) ? ExitOk : ExitFailure;
}

}  // namespace nubiro::nfla
