// Copy: the drawing on the clipboard, so that it pastes into documents, chats and editors. The
// pictures are made from the document itself, as the exports make them, so they work before the
// first stroke too.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>
#include <string>

#include "document/session.h"
#include "files/svg_writer.h"
#include "render/document_picture.h"
#include "render/movie_render.h"
#include "ui/file_failure_text.h"
#include "ui/form1.h"

namespace nubiro {

void Form1::CopyCommand() {
    const MovieReadResult movie = ReadDocumentMovie();
    QByteArray png;
    FileResult made{false, FileProblem::NotAMovie};
    if (movie.ok) made = EncodePng(RenderMovie(movie.movie, StageSize(movie.movie)), 1.0, png);
    if (!made.ok) {
        Tell(tr("クリップボードにコピーできませんでした。\r\n(%1)").arg(FileFailureText(made)));
        return;
    }
    std::string svg;
    WriteSvgText(svg, FileName);
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("image/png"), png);
    data->setData(QStringLiteral("image/svg+xml"), QByteArray::fromStdString(svg));
    QGuiApplication::clipboard()->setMimeData(data.release());  // the clipboard owns it
}

}  // namespace nubiro
