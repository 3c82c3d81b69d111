// The window's messages about failed file work are Japanese throughout: every kind of problem,
// with and without the system's reason, in the messages of save, export, recovery and display.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cerrno>
#include <functional>

#include "ui/file_failure_text.h"

namespace nubiro {
namespace {

const QString Drawing = QStringLiteral("/描画/絵.nfla");
// Made from Drawing, so it has to stay below it: statics of one file are initialised in the order
// they are defined.
const std::filesystem::path DrawingPath = Drawing.toStdString();
const std::filesystem::path Folder = QStringLiteral("/描画/控え").toStdString();

// Words of the text that are not Japanese, apart from the files it names and the names a
// message may quote.
QString EnglishWords(QString text) {
    // The path is taken out because its suffix nfla would count as a word.
    text.remove(Drawing);
    // XDG_DATA_HOME has to be removed before HOME: taking HOME out first would leave XDG_DATA_,
    // which the pattern finds as the words XDG and DATA.
    for (const char* name : {"XDG_DATA_HOME", "HOME", "gzip", "work"}) text.remove(QString(name));
    QStringList words;
    // Two or more Latin letters in a row make a word, so a lone letter passes.
    const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    for (auto match = word.globalMatch(text); match.hasNext();) words << match.next().captured();
    return words.join(' ');
}

// The loop and the final count go up to this value, so a kind of problem added after it stays
// untested until this is moved.
constexpr FileProblem LastProblem = FileProblem::CannotLock;

TEST(FileFailureText, EveryProblemInEveryMessageIsJapanese) {
    const std::vector<std::pair<const char*, std::function<QString(const FileResult&)>>> messages =
        {
            {"save", [](const FileResult& r) { return SaveFailureMessage(Drawing, r); }},
            {"export", [](const FileResult& r) { return ExportFailureMessage(Drawing, r); }},
            {"no movie", [](const FileResult& r) { return NoMovieToExportMessage(r); }},
            {"recovery", [](const FileResult& r) { return RecoveryFailureMessage(Folder, r); }},
            {"rec.swf", [](const FileResult& r) { return MovieWriteFailureMessage(r); }},
            {"display", [](const FileResult& r) { return DisplayFailureMessage(r); }},
            {"shared folder", [](const FileResult& r) { return SharedAppFolderMessage(r); }},
        };
    QStringList reasons;
    for (int p = 1; p <= static_cast<int>(LastProblem); ++p) {
        // Zero stands for a failure without a system reason. 9999 is no real error number and
        // takes the wording that gives the number itself.
        for (const int error : {0, ENOSPC, EACCES, EROFS, EDQUOT, EIO, ENOENT, ENOTDIR, 9999}) {
            const FileResult result{false, static_cast<FileProblem>(p), DrawingPath, error};
            const QString reason = FileFailureText(result, DrawingPath);
            EXPECT_FALSE(reason.isEmpty()) << p;
            // Texts with a system reason are not gathered, as they would differ by that reason
            // even for one problem.
            if (error == 0) reasons << reason;
            for (const auto& [name, message] : messages) {
                const QString text = message(result);
                EXPECT_EQ(EnglishWords(text).toStdString(), "") << name << ": " << text.toStdString();
            }
        }
    }
    // One wording for each kind of problem.
    reasons.removeDuplicates();
    // Problems 1 to LastProblem give one text each, so two kinds that shared a wording would make
    // the list shorter than LastProblem.
    EXPECT_EQ(reasons.size(), static_cast<int>(LastProblem));
}

TEST(FileFailureText, WordingOfCommonFailures) {
    // In the save and export texts the reason names a file when it is not the one the message is
    // about: in the first case both are the drawing, so no path is repeated; in the second the
    // work file failed, so its path leads the reason.
    const struct {
        QString text;
        const char* expected;
    } cases[] = {
        {SaveFailureMessage(Drawing, {false, FileProblem::ReadOnly, DrawingPath}),
         "ファイル /描画/絵.nfla に書き込めませんでした。\r\n（読み取り専用のファイルです）"},
        {SaveFailureMessage(Drawing, {false, FileProblem::CannotWrite, "/描画/work", ENOSPC}),
         "ファイル /描画/絵.nfla に書き込めませんでした。\r\n"
         "（/描画/work: 書き込めません（ディスクに空きがありません））"},
        {ExportFailureMessage(Drawing, {false, FileProblem::IsFolder, DrawingPath}),
         "ファイル /描画/絵.nfla に書き込めませんでした。\r\n（フォルダです）"},
        {RecoveryFailureMessage(Folder,
                                {false, FileProblem::CannotCreate, Folder / "1.nfla", EACCES}),
         "復元用の描画の控えをフォルダ /描画/控え に書き込めませんでした。\r\n"
         "（/描画/控え/1.nfla: "
         "同じフォルダにファイルを作れません（アクセスが許可されていません））\r\n"
         "このままでは、プログラムが異常終了したときに描画を復元できません。"
         "こまめに保存するか、フォルダの空きと書き込みの許可を確かめてください。"},
        {DisplayFailureMessage({false, FileProblem::TooComplexToDraw, "/描画/rec.swf"}),
         "フラッシュ画像を表示できませんでした。\n/描画/rec.swf\n複雑すぎて表示できません"},
        {MovieWriteFailureMessage({false, FileProblem::CannotReplace, "/描画/rec.swf", EROFS}),
         "フラッシュ画像を書き込めませんでした。\n/描画/rec.swf\n"
         "元のファイルと置き換えられません（読み取り専用の場所です）"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, QString::fromUtf8(c.expected));
}

TEST(FileFailureText, AnUnknownSystemErrorIsGivenByNumber) {
    EXPECT_EQ(SystemReason(9999), QStringLiteral("システムのエラー 9999"));
}

}  // namespace
}  // namespace nubiro
