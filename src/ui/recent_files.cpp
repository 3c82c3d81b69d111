/*
 * Keeps the list in the program's settings and nowhere else: each change reads it, alters it and
 * writes it back whole.
 */
#include "ui/recent_files.h"

#include <QFileInfo>

#include "ui/program_settings.h"

namespace nubiro {

namespace {

const QString RecentFilesKey = QStringLiteral("files/recent");

// Cuts from the end, where the oldest entries are.
void Keep(QStringList files) {
    while (files.size() > MaxRecentFiles) files.removeLast();
    ProgramSettings().setValue(RecentFilesKey, files);
}

}  // namespace

QStringList RecentFiles() {
    QStringList files = ProgramSettings().value(RecentFilesKey).toStringList();
    files.removeAll(QString());
    return files.mid(0, MaxRecentFiles);
}

void RememberRecentFile(const QString& path) {
    // Entries are compared as text, so paths are made absolute first; ForgetRecentFile does the
    // same.
    const QString file = QFileInfo(path).absoluteFilePath();
    QStringList files = RecentFiles();
    // Removed before it is put in front, so it appears once: A, B, C becomes C, A, B when C is
    // opened again.
    files.removeAll(file);
    files.prepend(file);
    Keep(files);
}

void ForgetRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    files.removeAll(QFileInfo(path).absoluteFilePath());
    Keep(files);
}

void ClearRecentFiles() { ProgramSettings().remove(RecentFilesKey); }

}  // namespace nubiro
