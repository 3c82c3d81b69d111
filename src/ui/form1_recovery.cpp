// Crash recovery in the window: the offer at start-up of drawings that sessions no longer
// running left unsaved, and bringing one back as the drawing.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "document/session.h"
#include "files/file_bytes.h"
#include "files/recovery_copy.h"
#include "files/work_text.h"
#include "ui/app_settings.h"
#include "ui/file_failure_text.h"
#include "ui/form1.h"
#include "ui/open_failure_text.h"
#include "ui/split_file_name.h"

namespace nubiro {

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The live segments of the copy's drawing: the work text's third line is the next free segment
// number, and the note lists the erased ones. −1 when the text does not say.
std::int64_t LiveLines(const RecoverySnapshot& snapshot) {
    const QStringList lines = Text(snapshot.workText).split(QStringLiteral("\r\n"));
    bool ok = false;
    const std::int64_t next = lines.size() > 2 ? lines[2].trimmed().toLongLong(&ok) : 0;
    if (!ok || next < 1) return -1;
    return next - 1 - static_cast<std::int64_t>(snapshot.note.erased.size());
}

// Enough to tell several copies apart: the file and its folder, the time, the lines drawn, and
// which of how many offers this is.
QString Question(const RecoverySnapshot& snapshot, int number, int count) {
    const RecoveryNote& note = snapshot.note;
    const QFileInfo file(Text(note.filePath));
    QString text = Form1::tr("前回終了時に保存されていない描画があります。復元しますか？");
    if (count > 1) text += QStringLiteral(" (%1 / %2)").arg(number).arg(count);
    text += Form1::tr("\r\nファイル: %1").arg(DrawingName(file.fileName().toStdString()));
    if (!note.filePath.empty()) {
        text += Form1::tr("\r\nフォルダ: %1").arg(QDir::toNativeSeparators(file.absolutePath()));
    }
    const QString time =
        QDateTime::fromSecsSinceEpoch(note.time).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    text += Form1::tr("\r\n日時: %1").arg(time);
    if (const std::int64_t lines = LiveLines(snapshot); lines >= 0) {
        text += Form1::tr("\r\n線の数: %1").arg(lines);
    }
    return text;
}

AnswerCaptions OfferCaptions() {
    return {Form1::tr("復元"), Form1::tr("破棄"), Form1::tr("次回まで残す")};
}

// A copy that cannot be read stays, renamed, for whoever wants to look at it; it is never offered
// again.
QString SetAside(const std::filesystem::path& copy) {
    auto aside = copy;
    aside += ".damaged";
    std::error_code error;
    std::filesystem::rename(copy, aside, error);
    return Text((error ? copy : aside).string());
}

}  // namespace

void Form1::StartUp(const QString& path) {
    OfferRecovery();
    if (!path.isEmpty() && ReadyToReplace()) OpenFile(path);
}

void Form1::OfferRecovery() {
    const std::vector<LeftoverCopy> leftovers = recovery_.Leftovers();
    const int count = static_cast<int>(leftovers.size());
    for (int i = 0; i < count; ++i) {
        if (OfferLeftover(leftovers[i], i + 1, count)) return;
    }
}

// True once the copy is the drawing.
bool Form1::OfferLeftover(const LeftoverCopy& leftover, int number, int count) {
    std::string bytes;
    RecoverySnapshot snapshot;
    FileResult read = ReadFileBytes(leftover.copy, MaxWorkTextBytes, bytes);
    if (read.ok) read = DecodeRecoveryCopy(bytes, snapshot);
    if (!read.ok) {
        Tell(DamagedCopyMessage(SetAside(leftover.copy), FileFailureText(read, leftover.copy)));
        return false;
    }
    const Answer answer =
        dialogs_.AskWithCaptions(this, Question(snapshot, number, count), OfferCaptions());
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::Yes) {
        if (const WorkReadResult restored = RestoreDrawing(snapshot); !restored.ok) {
            Tell(DamagedCopyMessage(SetAside(leftover.copy), WorkFailureText(restored)));
            return false;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(leftover.copy, ignored);
    return answer == Answer::Yes;
}

// The drawing as the copy holds it, belonging to the copy's file, with changes not yet saved.
WorkReadResult Form1::RestoreDrawing(const RecoverySnapshot& snapshot) {
    WorkReadResult restored = RestoreRecoverySnapshot(snapshot);
    if (!restored.ok) return restored;
    FilePath = snapshot.note.filePath;
    FileName.clear();
    SplitFileName();
    ShowReadDocument();
    // Unsaved changes to its file, also after undoing back to this point.
    history_.ForgetClean();
    return restored;
}

// Told once when copies start failing, since every change would tell it again; the sign stays
// in the status bar, which shows only then, until a copy is written again.
void Form1::RecoveryCopyReported(const FileResult& result) {
    if (result.ok == !recoveryFailing_) return;
    recoveryFailing_ = !result.ok;
    if (result.ok) {
        statusBar()->hide();
        return;
    }
    if (recoverySign_ == nullptr) {
        recoverySign_ = new QLabel(RecoveryFailingSign(), this);
        statusBar()->addPermanentWidget(recoverySign_);
    }
    statusBar()->show();
    TellWhenNoStroke(RecoveryFailureMessage(RecoveryFolder(), result));
}

// A report can come in the middle of a stroke; a message box then would take the pointer from it.
void Form1::TellWhenNoStroke(const QString& text) {
    if (!StrokeUnderWay()) {
        Tell(text);
        return;
    }
    constexpr int RetryMilliseconds = 100;
    QTimer::singleShot(RetryMilliseconds, this, [this, text] { TellWhenNoStroke(text); });
}

}  // namespace nubiro
