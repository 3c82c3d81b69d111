// Why file work failed, and the window's messages about it, in Japanese throughout: worded from
// the file layer's results, which hold no words of their own.
#pragma once

#include <QString>
#include <filesystem>

#include "files/file_result.h"

namespace nubiro {

// What the system's error means, e.g. "ディスクに空きがありません".
QString SystemReason(int systemError);

// What went wrong, e.g. "読み取り専用のファイルです", with the system's reason where it gave one.
// A file other than about, the one the message names (the file work, a folder), is named first.
QString FileFailureText(const FileResult& result, const std::filesystem::path& about = {});

// The messages. path is the file the user chose or the program writes.
QString SaveFailureMessage(const QString& path, const FileResult& result);
QString ExportFailureMessage(const QString& path, const FileResult& result);
QString NoMovieToExportMessage(const FileResult& result);
// The recovery copy could not be written into folder: a crash would lose the drawing.
QString RecoveryFailureMessage(const std::filesystem::path& folder, const FileResult& result);
// rec.swf could not be written, read or drawn: the display keeps what it showed.
QString MovieWriteFailureMessage(const FileResult& result);
QString DisplayFailureMessage(const FileResult& result);
// A recovery copy left by an earlier session that cannot be read.
QString DamagedCopyMessage(const QString& where, const QString& why);
// The folder for rec.swf and work, or the claim on it, failed at start-up.
QString AppFolderFailureMessage(const std::filesystem::path& folder);
QString SharedAppFolderMessage(const FileResult& result);

// The lasting sign, in the title, while recovery copies cannot be written.
QString RecoveryFailingSign();

}  // namespace nubiro
