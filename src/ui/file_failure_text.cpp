/*
 * Turns a file layer result into Japanese text in three layers. A problem code and a system error
 * number are each mapped to a short phrase, the two are joined into one reason with a file name in
 * front where needed, and the window's messages wrap that reason in a sentence of their own.
 * Nothing here keeps state or shows anything, so the functions can be called in any order. Strings
 * go through QCoreApplication::translate under one shared context, because free functions have no
 * tr() of their own.
 */
#include "ui/file_failure_text.h"

#include <QCoreApplication>
#include <cerrno>

namespace nubiro {

namespace {

// Takes the path's bytes as UTF-8. Bytes that are not valid UTF-8 come out as replacement
// characters, so the result is for display and must not be turned back into a path to open.
QString PathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The problem alone; with the system's reason in brackets where it gave one.
QString ProblemText(FileProblem problem) {
    // There is no default label, so a compiler that checks switches over enums can point out a
    // newly added problem that has no text. Each phrase stays a literal inside its own translate
    // call, since Qt's extraction tool collects only literals.
    switch (problem) {
        case FileProblem::CannotOpen:
            return QCoreApplication::translate("FileFailureText", "開けません");
        case FileProblem::NotAnOrdinaryFile:
            return QCoreApplication::translate("FileFailureText", "通常のファイルではありません");
        case FileProblem::CannotRead:
            return QCoreApplication::translate("FileFailureText", "読み込めません");
        case FileProblem::TooLarge:
            return QCoreApplication::translate("FileFailureText", "大きすぎます");
        case FileProblem::NotGzip:
            return QCoreApplication::translate("FileFailureText",
                                               "編集ファイルの形式（gzip）ではありません");
        case FileProblem::Truncated:
            return QCoreApplication::translate("FileFailureText", "圧縮データが途中で切れています");
        case FileProblem::Damaged:
            return QCoreApplication::translate("FileFailureText", "圧縮データが壊れています");
        case FileProblem::NoRecoveryNote:
            return QCoreApplication::translate("FileFailureText", "復元に要る記録がありません");
        case FileProblem::CannotFollowLink:
            return QCoreApplication::translate("FileFailureText",
                                               "シンボリックリンクをたどれません");
        case FileProblem::CannotLookAt:
            return QCoreApplication::translate("FileFailureText", "ファイルを調べられません");
        case FileProblem::IsFolder:
            return QCoreApplication::translate("FileFailureText", "フォルダです");
        case FileProblem::ReadOnly:
            return QCoreApplication::translate("FileFailureText", "読み取り専用のファイルです");
        case FileProblem::NoReader:
            return QCoreApplication::translate("FileFailureText",
                                               "名前付きパイプから読み出すプログラムがありません");
        case FileProblem::CannotCreate:
            return QCoreApplication::translate("FileFailureText",
                                               "同じフォルダにファイルを作れません");
        case FileProblem::CannotWrite:
            return QCoreApplication::translate("FileFailureText", "書き込めません");
        case FileProblem::CannotFlush:
            return QCoreApplication::translate("FileFailureText",
                                               "ディスクへの書き出しを終えられません");
        case FileProblem::CannotReplace:
            return QCoreApplication::translate("FileFailureText",
                                               "元のファイルと置き換えられません");
        // Unlike the other texts, this one says the replacement did happen: what failed is getting
        // the folder's record of it onto the disk.
        case FileProblem::CannotFlushFolder:
            return QCoreApplication::translate(
                "FileFailureText", "置き換えましたが、フォルダの記録をディスクに書き出せません");
        case FileProblem::Failed:
            return QCoreApplication::translate("FileFailureText", "圧縮の処理ができませんでした");
        case FileProblem::CannotMakePicture:
            return QCoreApplication::translate("FileFailureText", "画像を作れませんでした");
        case FileProblem::NotAMovie:
            return QCoreApplication::translate("FileFailureText", "フラッシュ画像として読めません");
        case FileProblem::TooComplexToDraw:
            return QCoreApplication::translate("FileFailureText", "複雑すぎて表示できません");
        case FileProblem::NoDataFolder:
            return QCoreApplication::translate(
                "FileFailureText",
                "データを置くフォルダがわかりません（環境変数 XDG_DATA_HOME も HOME "
                "も設定されていません）");
        case FileProblem::CannotLock:
            return QCoreApplication::translate("FileFailureText", "ロックできません");
        // None leaves the switch and gets the unknown-cause text after it, as does a value outside
        // the enum, so the phrase is never empty.
        case FileProblem::None:
            break;
    }
    return QCoreApplication::translate("FileFailureText", "原因がわかりません");
}

}  // namespace

QString SystemReason(int systemError) {
    switch (systemError) {
        case ENOENT:
            return QCoreApplication::translate("FileFailureText", "ファイルがありません");
        case ENOTDIR:
            return QCoreApplication::translate("FileFailureText",
                                               "途中にフォルダでないものがあります");
        // Both codes mean a refusal, and the user is told the same for either.
        case EACCES:
        case EPERM:
            return QCoreApplication::translate("FileFailureText", "アクセスが許可されていません");
        case ENOSPC:
            return QCoreApplication::translate("FileFailureText", "ディスクに空きがありません");
        case EDQUOT:
            return QCoreApplication::translate("FileFailureText",
                                               "ディスクの割り当てを超えています");
        case EROFS:
            return QCoreApplication::translate("FileFailureText", "読み取り専用の場所です");
        case EISDIR:
            return QCoreApplication::translate("FileFailureText", "フォルダです");
        case ENAMETOOLONG:
            return QCoreApplication::translate("FileFailureText", "名前が長すぎます");
        case ELOOP:
            return QCoreApplication::translate("FileFailureText", "シンボリックリンクが多すぎます");
        case EIO:
            return QCoreApplication::translate("FileFailureText", "入出力エラーです");
        // EMFILE is the process's own limit on open files and ENFILE the whole system's; one
        // wording covers both.
        case EMFILE:
        case ENFILE:
            return QCoreApplication::translate("FileFailureText", "開いているファイルが多すぎます");
        case ENOMEM:
            return QCoreApplication::translate("FileFailureText", "メモリが足りません");
        // Any other code keeps its number so that it can still be looked up: 16 gives "システムのエラー
        // 16".
        default:
            return QCoreApplication::translate("FileFailureText", "システムのエラー %1")
                .arg(systemError);
    }
}

QString FileFailureText(const FileResult& result, const std::filesystem::path& about) {
    QString text = ProblemText(result.problem);
    // Zero means the system gave no reason, and then no brackets are added. CannotWrite with
    // ENOSPC becomes "書き込めません（ディスクに空きがありません）".
    if (result.systemError != 0)
        text += QCoreApplication::translate("FileFailureText", "（%1）")
                    .arg(SystemReason(result.systemError));
    // The paths are compared as written, without asking the file system, so two spellings of one
    // file count as different and the file is named. With about left empty, any file in the result
    // is named.
    if (!result.file.empty() && result.file != about) {
        // Both values go into one arg call, which fills the places in a single pass. With chained
        // calls, a "%2" inside a file name would be taken for a place to fill. The messages below
        // with two values rely on the same thing.
        text = QStringLiteral("%1: %2").arg(PathText(result.file), text);
    }
    return text;
}

// The chosen path is passed as about, so it is not repeated in the brackets. If the result names
// another file, that one appears there: for "/d/a" with a failure on "/d/b", the brackets start
// with "/d/b: ".
QString SaveFailureMessage(const QString& path, const FileResult& result) {
    return QCoreApplication::translate("FileFailureText",
                                       "ファイル %1 に書き込めませんでした。\r\n（%2）")
        .arg(path, FileFailureText(result, path.toStdString()));
}

QString ExportFailureMessage(const QString& path, const FileResult& result) {
    return SaveFailureMessage(path, result);
}

// The result's own file has a line to itself, and passing it as about as well keeps it out of the
// brackets.
QString NoMovieToExportMessage(const FileResult& result) {
    return QCoreApplication::translate("FileFailureText",
                                       "出力するフラッシュ画像がまだありません。\r\n%1\r\n（%2）")
        .arg(PathText(result.file), FileFailureText(result, result.file));
}

// about is the folder here, so a failure on a file inside it still names that file: folder "/r"
// and file "/r/x" give "/r/x: " before the reason, while a failure on "/r" itself gives the reason
// alone.
QString RecoveryFailureMessage(const std::filesystem::path& folder, const FileResult& result) {
    return QCoreApplication::translate(
               "FileFailureText",
               "復元用の描画の控えをフォルダ %1 に書き込めませんでした。\r\n（%2）\r\n"
               "このままでは、プログラムが異常終了したときに描画を復元できません。"
               "こまめに保存するか、フォルダの空きと書き込みの許可を確かめてください。")
        .arg(PathText(folder), FileFailureText(result, folder));
}

QString MovieWriteFailureMessage(const FileResult& result) {
    return QCoreApplication::translate("FileFailureText",
                                       "フラッシュ画像を書き込めませんでした。\n%1\n%2")
        .arg(PathText(result.file), FileFailureText(result, result.file));
}

QString DisplayFailureMessage(const FileResult& result) {
    return QCoreApplication::translate("FileFailureText",
                                       "フラッシュ画像を表示できませんでした。\n%1\n%2")
        .arg(PathText(result.file), FileFailureText(result, result.file));
}

// Takes finished text instead of a FileResult: where and why are inserted as they are, so the
// caller words the reason.
QString DamagedCopyMessage(const QString& where, const QString& why) {
    return QCoreApplication::translate(
               "FileFailureText",
               "前回終了時の描画の控えが壊れているため、復元できません。\r\n%1\r\n（%2）")
        .arg(where, why);
}

QString AppFolderFailureMessage(const std::filesystem::path& folder) {
    return QCoreApplication::translate("FileFailureText",
                                       "作業ファイルを置くフォルダに書き込めません。\n%1")
        .arg(PathText(folder));
}

// No about is passed, as the sentence itself names no path; the file in the result, if there is
// one, is therefore put before the reason.
QString SharedAppFolderMessage(const FileResult& result) {
    return QCoreApplication::translate("FileFailureText",
                                       "別のウィンドウと作業ファイルを共有します。\n%1")
        .arg(FileFailureText(result));
}

QString RecoveryFailingSign() {
    return QCoreApplication::translate("FileFailureText", "（復元用の控えを保存できません）");
}

}  // namespace nubiro
