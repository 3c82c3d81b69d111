// Paper and PDF: the drawing printed through the desktop's print dialog, at the canvas's size or
// fitted to the page, and "PDF形式で出力", the one-page PDF nfla pdf writes too.
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "document/document.h"
#include "document/session.h"
#include "files/pdf_writer.h"
#include "render/document_painting.h"
#include "ui/dialogs.h"
#include "ui/file_failure_text.h"
#include "ui/form1.h"
#include "ui/split_file_name.h"

namespace nubiro {

namespace {

// The screen's pixels to the inch, at which the canvas's size is printed.
constexpr double CanvasDpi = 96;

FileDialogSettings PdfDialog() {
    return {Form1::tr("PDF形式で出力"), Form1::tr("PDF文書(*.pdf)"), QStringLiteral("pdf")};
}

// Where the drawing goes on the page, in the printer's pixels from the printable area's corner.
// A canvas larger than the page at its own size is cut at the page's edges.
QRectF PrintedArea(const QPrinter& printer, PrintLayout layout) {
    const QSizeF canvas(CanvasWidth, CanvasHeight);
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    const double scale =
        layout == PrintLayout::FitToPage
            ? std::min(page.width() / canvas.width(), page.height() / canvas.height())
            : printer.resolution() / CanvasDpi;
    return {QPointF(0, 0), canvas * scale};
}

}  // namespace

void Form1::PrintCommand() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(DrawingName(FileName));
    const std::optional<PrintLayout> layout = dialogs_.Print(this, printer);
    if (!layout) return;
    QPainter painter;
    bool printed = painter.begin(&printer);
    if (printed) {
        PaintDocument(painter, PrintedArea(printer, *layout));
        printed = painter.end() && printer.printerState() != QPrinter::Error;
    }
    if (!printed) Tell(tr("%1 を印刷できませんでした。").arg(DrawingName(FileName)));
}

// The document as it stands, as the SVG export is.
void Form1::PdfExportCommand() {
    const std::optional<QString> path = AskExportName(PdfDialog());
    if (!path) return;
    if (const FileResult written = WritePdfFile(path->toStdString(), FileName); !written.ok) {
        Tell(ExportFailureMessage(*path, written));
    }
}

}  // namespace nubiro
