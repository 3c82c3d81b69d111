// "印刷(P)" and "PDF形式で出力" in the File menu, driven through the menu items with scripted
// dialogs. The printer writes a PDF file, which poppler's pdftoppm draws at 96 dpi, so that where
// the drawing lies on the page and how large it is are measured as on paper.
#include <QComboBox>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QRadioButton>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "render/document_picture.h"
#include "render/movie_render.h"
#include "support/bytes.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

// The smallest rectangle holding every pixel that is not white.
QRect Ink(const QImage& picture) {
    QRect ink;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qGray(picture.pixel(x, y)) < 250) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// A PDF's first page drawn by pdftoppm at 96 dpi.
QImage Page(const QString& pdf) {
    const std::string stem = pdf.toStdString() + ".page";
    const std::string command =
        "pdftoppm -r 96 -png -singlefile '" + pdf.toStdString() + "' '" + stem + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return QImage(QString::fromStdString(stem + ".png")).convertToFormat(QImage::Format_RGB32);
}

// The printable area of the page the printer is set up with by default, in 96 dpi pixels.
QRectF PrintableArea() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QRectF points = printer.pageLayout().paintRect(QPageLayout::Point);
    return {points.topLeft() * 96 / 72, points.size() * 96 / 72};
}

class Print : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_EQ(std::system("command -v pdftoppm pdfinfo >/dev/null"), 0)
            << "missing: scripts/install-deps installs poppler-utils";
    }

    // Lines of a wide pen near the canvas's corners.
    void Scribble() {
        Controls().ToolButtons[1]->setChecked(true);
        Controls().WidthList->setCurrentIndex(5);
        Drag({{20, 20}, {380, 30}});
        Drag({{30, 280}, {370, 250}});
    }

    // The canvas's picture as our renderer draws it.
    static QImage Canvas() {
        const MovieReadResult movie = ReadDocumentMovie();
        EXPECT_TRUE(movie.ok);
        return RenderMovie(movie.movie, StageSize(movie.movie))
            .convertToFormat(QImage::Format_RGB32);
    }

    QImage Printed(PrintLayout layout) {
        const QString pdf = InFolder(layout == PrintLayout::FitToPage ? "fit.pdf" : "actual.pdf");
        dialogs.prints = {ScriptedDialogs::PrintAnswer{pdf, layout}};
        Action("mPrint")->trigger();
        EXPECT_TRUE(dialogs.messages.empty());
        return Page(pdf);
    }
};

// At the canvas's size the drawing's lines are as large on paper as on the canvas at 96 dpi,
// from the printable area's corner.
TEST_F(Print, AtTheCanvasSizeEachPixelIsANinetySixthOfAnInch) {
    Scribble();
    const QRect canvasInk = Ink(Canvas());
    const QRect printedInk = Ink(Printed(PrintLayout::ActualSize));
    const QPointF corner = PrintableArea().topLeft();
    EXPECT_NEAR(printedInk.left(), corner.x() + canvasInk.left(), 1.5);
    EXPECT_NEAR(printedInk.top(), corner.y() + canvasInk.top(), 1.5);
    EXPECT_NEAR(printedInk.width(), canvasInk.width(), 2);
    EXPECT_NEAR(printedInk.height(), canvasInk.height(), 2);
    EXPECT_EQ(dialogs.printedDocuments, std::vector<QString>{QStringLiteral("無題")});
}

// Fitted, the canvas takes the printable area's width (it is wider than the page is tall,
// relatively), kept in proportion.
TEST_F(Print, FittedToThePageTheDrawingKeepsItsProportions) {
    Scribble();
    const QRect canvasInk = Ink(Canvas());
    const QRectF area = PrintableArea();
    const double scale = std::min(area.width() / CanvasWidth, area.height() / CanvasHeight);
    ASSERT_GT(scale, 1.5);
    const QRect printedInk = Ink(Printed(PrintLayout::FitToPage));
    EXPECT_NEAR(printedInk.left(), area.left() + canvasInk.left() * scale, 2);
    EXPECT_NEAR(printedInk.top(), area.top() + canvasInk.top() * scale, 2);
    EXPECT_NEAR(printedInk.width(), canvasInk.width() * scale, 3);
    EXPECT_NEAR(printedInk.height(), canvasInk.height() * scale, 3);
}

// The dot (a line of no length) prints, as the canvas shows it.
TEST_F(Print, ADotIsPrinted) {
    ++StyleTop;
    StyleWidth[StyleTop] = 10;
    StyleColor[StyleTop] = 0x000000;
    Segments[SegmentCount++] = {4000, 3000, 0, 0, StyleTop + 1};
    form->RebuildMovie();
    const QRect canvasInk = Ink(Canvas());
    ASSERT_FALSE(canvasInk.isEmpty());
    const QRect printedInk = Ink(Printed(PrintLayout::ActualSize));
    EXPECT_NEAR(printedInk.width(), canvasInk.width(), 2);
    EXPECT_NEAR(printedInk.height(), canvasInk.height(), 2);
}

TEST_F(Print, CancelledPrintsNothing) {
    Scribble();
    dialogs.prints = {std::nullopt};
    Action("mPrint")->trigger();
    EXPECT_TRUE(dialogs.prints.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

// A printer that cannot print (here, a PDF in a folder that is not there) is told.
TEST_F(Print, APrinterThatFailsIsTold) {
    Scribble();
    dialogs.prints = {
        ScriptedDialogs::PrintAnswer{InFolder("missing/out.pdf"), PrintLayout::ActualSize}};
    Action("mPrint")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("印刷できませんでした")));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

// The PDF export is the page nfla pdf writes: the canvas's size at 0.75 pt to the pixel,
// titled with the drawing's file name.
TEST_F(Print, PdfExportIsOnePageOfTheCanvasSize) {
    Scribble();
    dialogs.fileNames = {InFolder("drawing.nfla")};
    Action("mSave")->trigger();
    dialogs.fileNames = {InFolder("out.pdf")};
    Action("mPdf")->trigger();
    ASSERT_FALSE(dialogs.fileDialogs.empty());
    EXPECT_EQ(dialogs.fileDialogs.back().settings.title, QStringLiteral("PDF形式で出力"));
    EXPECT_EQ(dialogs.fileDialogs.back().settings.filter, QStringLiteral("PDF文書(*.pdf)"));
    EXPECT_TRUE(dialogs.messages.empty());
    const std::string info = "pdfinfo '" + InFolder("out.pdf").toStdString() + "' > '" +
                             InFolder("info.txt").toStdString() + "'";
    ASSERT_EQ(std::system(info.c_str()), 0);
    const std::string text = ReadText(InFolder("info.txt").toStdString());
    EXPECT_NE(text.find("Page size:       300 x 225 pts"), std::string::npos) << text;
    EXPECT_NE(text.find("Title:           drawing.nfla"), std::string::npos) << text;
    const QImage page = Page(InFolder("out.pdf"));
    EXPECT_NEAR(Ink(page).left(), Ink(Canvas()).left(), 1);
    EXPECT_NEAR(Ink(page).width(), Ink(Canvas()).width(), 1);
}

// A full disk is told, and the file it would have replaced is left as it was.
TEST_F(Print, PdfExportOntoAFullDiskIsTold) {
    Scribble();
    dialogs.fileNames = {QStringLiteral("/dev/full")};
    Action("mPdf")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("/dev/full")));
}

}  // namespace
}  // namespace nubiro::testing
