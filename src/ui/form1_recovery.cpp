// Crash recovery in the window: the offer at start-up of drawings that sessions no longer
// running left unsaved, and bringing one back as the drawing.
#include <QDateTime>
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

QString Question(const RecoveryNote& note) {
    const QString file = note.filePath.empty() ? Form1::tr("（一度も保存されていない描画）")
                                               : QFileInfo(Text(note.filePath)).fileName();
    const QString time =
        QDateTime::fromSecsSinceEpoch(note.time).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    return Form1::tr(
               "前回終了時に保存されていない描画があります。復元しますか？\r\nファイル: "
               "%1\r\n日時: %2")
        .arg(file, time);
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
    for (const LeftoverCopy& leftover : recovery_.Leftovers()) {
        if (OfferLeftover(leftover)) return;
    }
}

// True once the copy is the drawing.
bool Form1::OfferLeftover(const LeftoverCopy& leftover) {
    std::string bytes;
    RecoverySnapshot snapshot;
    FileResult read = ReadFileBytes(leftover.copy, MaxWorkTextBytes, bytes);
    if (read.ok) read = DecodeRecoveryCopy(bytes, snapshot);
    if (!read.ok) {
        Tell(DamagedCopyMessage(SetAside(leftover.copy), FileFailureText(read, leftover.copy)));
        return false;
    }
    const Answer answer = dialogs_.AskYesNoCancel(this, Question(snapshot.note));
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
