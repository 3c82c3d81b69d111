// The File menu and the window's close: moving the document between memory and edit files,
// exporting the movie, the pictures and the replays of the drawing, and never losing unsaved
// changes without the user's say.
#include <QCloseEvent>

#include "document/document.h"
#include "document/replay_order.h"
#include "document/session.h"
#include "files/app_folder.h"
#include "files/atomic_file.h"
#include "files/edit_file.h"
#include "files/file_bytes.h"
#include "files/same_file.h"
#include "files/svg_replay_writer.h"
#include "files/svg_writer.h"
#include "render/document_picture.h"
#include "render/movie_render.h"
#include "render/replay_animation.h"
#include "swf/movie_reader.h"
#include "swf/movie_writer.h"
#include "swf/replay_writer.h"
#include "ui/app_settings.h"
#include "ui/dialog_folder.h"
#include "ui/dialogs.h"
#include "ui/file_failure_text.h"
#include "ui/form1.h"
#include "ui/open_failure_text.h"
#include "ui/split_file_name.h"

namespace nubiro {

namespace {

// Made when asked, in the window's language. The exports' are titled by their menu items, so
// that the three are told apart.
FileDialogSettings OpenDialog() {
    return {Form1::tr("ファイルを開く"), Form1::tr("編集ファイル(*.nfla)"), QString()};
}
FileDialogSettings SaveDialog() {
    return {Form1::tr("ファイルを保存"), Form1::tr("編集ファイル(*.nfla)"), QStringLiteral("nfla")};
}
FileDialogSettings ExportDialog() {
    return {Form1::tr("フラッシュ形式で出力"), Form1::tr("フラッシュ形式(*.swf)"),
            QStringLiteral("swf")};
}
FileDialogSettings SvgDialog() {
    return {Form1::tr("SVG形式で出力"), Form1::tr("SVG画像(*.svg)"), QStringLiteral("svg")};
}
FileDialogSettings PngDialog() {
    return {Form1::tr("PNG形式で出力"), Form1::tr("PNG画像(*.png)"), QStringLiteral("png")};
}
FileDialogSettings ReplayDialog() {
    return {Form1::tr("再生を出力(フラッシュ)"), Form1::tr("フラッシュ形式(*.swf)"),
            QStringLiteral("swf")};
}
FileDialogSettings ReplaySvgDialog() {
    return {Form1::tr("再生を出力(SVG)"), Form1::tr("SVG画像(*.svg)"), QStringLiteral("svg")};
}
FileDialogSettings ReplayAnimationDialog(AnimationFormat format) {
    if (format == AnimationFormat::Gif) {
        return {Form1::tr("再生を出力(GIF)"), Form1::tr("GIF画像(*.gif)"), QStringLiteral("gif")};
    }
    return {Form1::tr("再生を出力(WebP)"), Form1::tr("WebP画像(*.webp)"), QStringLiteral("webp")};
}

// The drawing's name with the export's extension in place of the edit file's: "無題.svg" for a
// drawing without a file.
QString ExportFileName(const QString& suffix) {
    QString name = DrawingName(FileName);
    const QString editSuffix = QStringLiteral(".nfla");
    if (name.endsWith(editSuffix, Qt::CaseInsensitive) && name.size() > editSuffix.size()) {
        name.chop(editSuffix.size());
    }
    return name + QLatin1Char('.') + suffix;
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

std::filesystem::path PathOf(const QString& path) { return path.toStdString(); }

QString OpenFailure(const QString& path, const QString& why) {
    return Form1::tr("ファイル %1 を開けませんでした。\r\n%2。").arg(path, why);
}

}  // namespace

std::optional<QString> Form1::AskFileName(FileDialogSettings settings, FileDialogKind kind) {
    settings.folder = DialogStartFolder(FilePath);
    std::optional<QString> path = kind == FileDialogKind::Open
                                      ? dialogs_.OpenFileName(this, settings)
                                      : dialogs_.SaveFileName(this, settings);
    if (path) RememberDialogFolder(*path);
    return path;
}

// Whatever the spelling or link, an export over the edit file would lose the drawing while the
// title still names that file: it is refused before anything is written.
std::optional<QString> Form1::AskExportName(FileDialogSettings settings) {
    settings.fileName = ExportFileName(settings.defaultSuffix);
    std::optional<QString> path = AskFileName(settings, FileDialogKind::Save);
    if (path && !FilePath.empty() && SameFile(PathOf(*path), FilePath)) {
        Tell(tr("ファイル %1 は開いている描画の編集ファイルです。\r\n"
                "出力で置き換えると描画が失われるため、書き込みませんでした。"
                "別のファイル名を選んでください。")
                 .arg(*path));
        return std::nullopt;
    }
    return path;
}

Answer Form1::ConfirmDiscard() {
    if (!Modified) return Answer::No;
    return dialogs_.AskYesNoCancel(
        this, tr("ファイル %1 の内容は変更されてます。\r\n変更を保存しますか？")
                  .arg(DrawingName(FileName)));
}

// False when the changes were to be saved and were not.
bool Form1::SaveChanges(Answer answer) {
    switch (answer) {
        case Answer::Yes:
            return SaveCommand();
        case Answer::No:
            return true;
        default:
            return false;
    }
}

// The work text goes to the file work, which is compressed into the edit file; the edit file
// is replaced only once the whole of it is written, so a failure leaves the old one intact.
bool Form1::SaveDocument(const std::string& path) {
    if (const FileResult saved = SaveEditFile(path); !saved.ok) {
        Tell(SaveFailureMessage(Text(path), saved));
        return false;
    }
    history_.MarkClean();
    recovery_.Saved();
    NoteRecentFile(Text(path));
    return true;
}

// Before another drawing takes this one's place: Save As (always with its dialog) is offered for
// unsaved changes. False when the drawing is to stay.
bool Form1::ReadyToReplace() {
    switch (ConfirmDiscard()) {
        case Answer::Cancel:
            return false;
        case Answer::Yes:
            return SaveAsCommand();
        case Answer::No:
            return true;
    }
    return false;
}

void Form1::OpenCommand() {
    if (!ReadyToReplace()) return;
    if (const std::optional<QString> path = AskFileName(OpenDialog(), FileDialogKind::Open)) {
        OpenFile(*path);
    }
}

bool Form1::OpenFile(const QString& path) {
    const EditFileRead opened = OpenEditFile(PathOf(path));
    if (!opened.unpacked.ok) {
        Tell(OpenFailure(path, UnpackFailureText(opened.unpacked)));
        return false;
    }
    if (!opened.read.ok) {
        Tell(OpenFailure(path, tr("内容が正しくありません。\r\n") + WorkFailureText(opened.read)));
        return false;
    }
    FilePath = path.toStdString();
    SplitFileName();
    ShowReadDocument();
    NoteRecentFile(path);
    return true;
}

// A document just read: its file in the title, the canvas, the movie and the palette. A stroke
// under way belonged to the drawing that was replaced; the history starts afresh.
void Form1::ShowReadDocument() {
    ShowFileTitle();
    ApplyCanvasSize();
    RebuildMovie();
    SelectSwatch(0);
    DrawPalette();
    EndStep();
    history_.Restart();
}

// The file and the title change only once the file is written.
bool Form1::SaveAsCommand() {
    const std::optional<QString> path = AskFileName(SaveDialog(), FileDialogKind::Save);
    if (!path || !SaveDocument(path->toStdString())) return false;
    FilePath = path->toStdString();
    SplitFileName();
    ShowFileTitle();
    return true;
}

bool Form1::SaveCommand() { return FilePath.empty() ? SaveAsCommand() : SaveDocument(FilePath); }

// A copy of rec.swf once the movie of the document as it stands is written there.
void Form1::ExportCommand() {
    const std::optional<QString> path = AskExportName(ExportDialog());
    if (!path) return;
    FinishMovieWrites();
    const std::filesystem::path movieFile = MovieFilePath();
    std::string movie;
    if (const FileResult read = ReadFileBytes(movieFile, MaxMovieBytes, movie); !read.ok) {
        Tell(NoMovieToExportMessage(read));
        return;
    }
    if (const FileResult written = ReplaceFile(PathOf(*path), AsBytes(movie), FlushPolicy::ToDisk);
        !written.ok) {
        Tell(ExportFailureMessage(*path, written));
    }
}

// The document as it stands, not rec.swf: the same lines, so an export works before the first
// stroke too.
void Form1::SvgExportCommand() {
    const std::optional<QString> path = AskExportName(SvgDialog());
    if (!path) return;
    if (const FileResult written = WriteSvgFile(PathOf(*path), FileName); !written.ok) {
        Tell(ExportFailureMessage(*path, written));
    }
}

// The display's own picture of the document's movie, built in memory at the canvas's size.
void Form1::PngExportCommand() {
    const std::optional<QString> path = AskExportName(PngDialog());
    if (!path) return;
    const MovieReadResult movie = ReadDocumentMovie();
    FileResult written{false, FileProblem::NotAMovie};
    if (movie.ok) {
        written = WritePngFile(PathOf(*path), RenderMovie(movie.movie, StageSize(movie.movie)));
    }
    if (!written.ok) Tell(ExportFailureMessage(*path, written));
}

// The replays are made from the document as it stands, at the replay's default pace.
void Form1::ReplayExportCommand() {
    const std::optional<QString> path = AskExportName(ReplayDialog());
    if (!path) return;
    std::vector<std::uint8_t> movie;
    BuildReplayMovie(movie, DefaultReplaySeconds, DefaultReplayRate);
    if (const FileResult written = ReplaceFile(PathOf(*path), movie, FlushPolicy::ToDisk);
        !written.ok) {
        Tell(ExportFailureMessage(*path, written));
    }
}

void Form1::ReplaySvgExportCommand() {
    const std::optional<QString> path = AskExportName(ReplaySvgDialog());
    if (!path) return;
    if (const FileResult written =
            WriteSvgReplayFile(PathOf(*path), FileName, DefaultReplaySeconds);
        !written.ok) {
        Tell(ExportFailureMessage(*path, written));
    }
}

// The replay movie's frames drawn at the canvas's size, as the display draws them.
void Form1::ReplayAnimationExportCommand(AnimationFormat format) {
    const std::optional<QString> path = AskExportName(ReplayAnimationDialog(format));
    if (!path) return;
    if (const FileResult written = WriteReplayAnimationFile(
            PathOf(*path), format, DefaultReplaySeconds, DefaultReplayRate, 1.0);
        !written.ok) {
        Tell(ExportFailureMessage(*path, written));
    }
}

void Form1::ExitCommand() {
    if (!SaveChanges(ConfirmDiscard())) return;
    exiting_ = true;
    close();
}

// rec.swf is left holding the movie of the document as it stands.
void Form1::closeEvent(QCloseEvent* event) {
    if (exiting_ || SaveChanges(ConfirmDiscard())) {
        FinishMovieWrites();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace nubiro
