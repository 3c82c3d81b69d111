/*
 * Finds a start folder by trying candidates in turn until one exists, and stores the last choice
 * in the program settings for later runs.
 */
#include "ui/dialog_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "ui/program_settings.h"

namespace nubiro {

namespace {

const QString LastFolderKey = QStringLiteral("dialogs/lastFolder");

bool IsFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

}  // namespace

QString DialogStartFolder(const std::string& currentFile) {
    if (!currentFile.empty()) {
        // Only the folder has to exist: a current file since deleted still leads to its folder.
        QString folder = QFileInfo(QString::fromStdString(currentFile)).absolutePath();
        if (IsFolder(folder)) return folder;
    }
    if (QString last = ProgramSettings().value(LastFolderKey).toString(); IsFolder(last)) {
        return last;
    }
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (IsFolder(pictures)) return pictures;
    return QDir::homePath();
}

void RememberDialogFolder(const QString& chosenFile) {
    // Stored unchecked, since DialogStartFolder tests it when reading.
    ProgramSettings().setValue(LastFolderKey, QFileInfo(chosenFile).absolutePath());
}

}  // namespace nubiro
