// Why an edit file could not be opened, in Japanese, worded from the structured results of the
// file layer (whose own reasons are English, for the command-line tool).
#pragma once

#include <QString>

#include "files/file_result.h"
#include "files/work_text.h"

namespace nubiro {

// Why the edit file could not be unpacked, e.g. "圧縮データが壊れています".
QString UnpackFailureText(const FileResult& result);

// Which line is wrong and how, e.g. "1 行目: キャンバスの幅 \"abc\" が整数ではありません".
QString WorkFailureText(const WorkReadResult& result);

}  // namespace nubiro
