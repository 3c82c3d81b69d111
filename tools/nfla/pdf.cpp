// nfla pdf: an edit file as a one-page vector PDF at the canvas's size, written by the program's
// own PDF writer, as "PDF形式で出力" writes it, and titled with the edit file's name.
#include <array>
#include <string>

#include "commands.h"
#include "files/pdf_writer.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

constexpr std::array Formats{OutputFormat::Pdf};

int Pdf(const ParsedArguments& args) {
    const std::string& input = args.operands[0];
    const std::string& output = args.operands[1];
    if (!OpenDrawingFor(input, output)) return ExitFailure;
    const std::string title = DrawingTitle(input);
    std::string pdf;
    if (const FileResult made = WritePdf(AppendingTo(pdf), title); !made.ok) {
        return FailOutput(output, made);
    }
    return WriteOutput(output, pdf) ? ExitOk : ExitFailure;
}

}  // namespace

const Command PdfCommand{"pdf",
                         "IN.nfla OUT.pdf",
                         {},
                         Formats,
                         "write an edit file's drawing as a one-page PDF",
                         "The page is of the canvas's size, 0.75 pt to the pixel (96 dpi), its\n"
                         "lines vector paths.\n",
                         Pdf};

}  // namespace nubiro::nfla
