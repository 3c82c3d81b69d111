// New, the recent files of the File menu, and edit files dropped on the window: other ways to
// the drawing that Open and Save deal with, with the same question about unsaved changes.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "document/document.h"
#include "ui/form1.h"
#include "ui/recent_files.h"

namespace nubiro {

namespace {

// The one local edit file a drag carries; empty for anything else.
QString DraggedEditFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    if (QFileInfo(path).suffix().compare(QStringLiteral("nfla"), Qt::CaseInsensitive) != 0) {
        return {};
    }
    return path;
}

}  // namespace

// A blank drawing without a file, as at start-up, with a history of its own.
void Form1::NewCommand() {
    if (!ReadyToReplace()) return;
    ResetDocument(*this);
    ShowReadDocument();
}

void Form1::NoteRecentFile(const QString& path) {
    RememberRecentFile(path);
    FillRecentMenu();
}

void Form1::FillRecentMenu() {
    mRecent->clear();
    const QStringList files = RecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QFileInfo file(files[i]);
        // The number is the access key; an & in a name is no access key.
        QString name = file.fileName();
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = mRecent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        item->setToolTip(QDir::toNativeSeparators(file.absolutePath()));
        const QString path = files[i];
        connect(item, &QAction::triggered, this, [this, path] { OpenRecentCommand(path); });
    }
    if (files.isEmpty()) mRecent->addAction(tr("（なし）"))->setEnabled(false);
    mRecent->addSeparator();
    QAction* clear = mRecent->addAction(tr("一覧をクリア(&C)"));
    clear->setEnabled(!files.isEmpty());
    connect(clear, &QAction::triggered, this, [this] {
        ClearRecentFiles();
        FillRecentMenu();
    });
}

// A file that is gone is told before the question about unsaved changes, which would be in vain.
void Form1::OpenRecentCommand(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        ForgetRecentFile(path);
        FillRecentMenu();
        Tell(tr("ファイル %1 が見つかりません。\r\n最近使ったファイルの一覧から外しました。")
                 .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (ReadyToReplace()) OpenFile(path);
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
    if (DraggedEditFile(event->mimeData()).isEmpty()) {
        event->ignore();
    } else {
        event->acceptProposedAction();
    }
}

// The drop ends first: the file manager waits for it, and the question about unsaved changes
// must not hold it up.
void Form1::dropEvent(QDropEvent* event) {
    const QString path = DraggedEditFile(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, path] {
        if (ReadyToReplace()) OpenFile(path);
    });
}

}  // namespace nubiro
