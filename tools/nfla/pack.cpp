// nfla pack: a work text, checked by the program's own reader, made into an edit file. What is
// stored is the text as the program writes the document, so the edit file always holds a work
// text in the writer's exact form.
#include <string>

#include "commands.h"
#include "files/edit_file.h"
#include "input_kind.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

int Pack(const ParsedArguments& args) {
    const std::string& input = args.operands[0];
    const std::string& output = args.operands[1];
    if (!DistinctFiles(input, output)) return ExitFailure;
    std::string text;
    if (!ReadInput(input, text)) return ExitFailure;
    // An edit file or a movie is never a work text; told as such rather than as its first line.
    if (const InputKind kind = KindOf(text);
        (kind == InputKind::EditFile || kind == InputKind::Movie) &&
        TellOtherKind(input, text, KindName(InputKind::WorkText))) {
        return ExitFailure;
    }
    if (!OpenWorkText(input, text)) return ExitFailure;
    std::string compressed;
    if (const FileResult encoded = EncodeEditFile(compressed); !encoded.ok) {
        return FailOutput(output, encoded);
    }
    return WriteOutput(output, compressed) ? ExitOk : ExitFailure;
}

}  // namespace

const Command PackCommand{
    "pack", "WORK OUT.nfla", {}, {}, "check a work text and make it an edit file", {}, Pack};

}  // namespace nubiro::nfla
