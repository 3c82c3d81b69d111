// The edit files opened or saved last, newest first, kept between runs and shared by every
// window of the program.
#pragma once

#include <QString>
#include <QStringList>

namespace nubiro {

constexpr int MaxRecentFiles = 8;

QStringList RecentFiles();

// The file goes to the front of the list, once; the oldest beyond MaxRecentFiles go.
void RememberRecentFile(const QString& path);

void ForgetRecentFile(const QString& path);

void ClearRecentFiles();

}  // namespace nubiro
