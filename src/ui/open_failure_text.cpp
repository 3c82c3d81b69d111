/*
 * Turns the result of a failed unpacking or a failed reading of the work text into a Japanese
 * sentence. UnpackFailureText chooses by the kind of problem and borrows wording from the general
 * file texts where it fits. WorkFailureText puts the line number before the sentence from
 * WhatIsWrongThere, which in turn builds on the name FieldName gives the faulty value. The
 * functions only read the result and keep no state.
 */
#include "ui/open_failure_text.h"

#include <QCoreApplication>

#include "ui/file_failure_text.h"

namespace nubiro {

namespace {

// The value's name: "キャンバスの幅", "線分 3 の X", "色見本 0 の赤".
QString FieldName(const WorkPlace& place) {
    // The index is shown as it stands, with no one added; names without a number ignore it.
    const QString n = QString::number(place.index);
    switch (place.field) {
        case WorkField::CanvasWidth:
            return QCoreApplication::translate("OpenFailureText", "キャンバスの幅");
        case WorkField::CanvasHeight:
            return QCoreApplication::translate("OpenFailureText", "キャンバスの高さ");
        case WorkField::SegmentCount:
            return QCoreApplication::translate("OpenFailureText", "線分の数");
        case WorkField::SegmentX:
            return QCoreApplication::translate("OpenFailureText", "線分 %1 の X").arg(n);
        case WorkField::SegmentY:
            return QCoreApplication::translate("OpenFailureText", "線分 %1 の Y").arg(n);
        case WorkField::SegmentDX:
            return QCoreApplication::translate("OpenFailureText", "線分 %1 の DX").arg(n);
        case WorkField::SegmentDY:
            return QCoreApplication::translate("OpenFailureText", "線分 %1 の DY").arg(n);
        case WorkField::SegmentStyle:
            return QCoreApplication::translate("OpenFailureText", "線分 %1 の線の種類").arg(n);
        // Either a coordinate or the end mark may stand here, so the name mentions both.
        case WorkField::OwnerXOrEndMark:
            return QCoreApplication::translate("OpenFailureText",
                                               "ピクセルの X 座標か終わりの印 -1");
        case WorkField::OwnerX:
            return QCoreApplication::translate("OpenFailureText", "ピクセルの X 座標");
        case WorkField::OwnerY:
            return QCoreApplication::translate("OpenFailureText", "ピクセルの Y 座標");
        case WorkField::PixelOwner:
            // Each arg call fills the lowest marker left, so x must come before y: 3 and 5 give
            // "ピクセル (3, 5) の線分".
            return QCoreApplication::translate("OpenFailureText", "ピクセル (%1, %2) の線分")
                .arg(place.x)
                .arg(place.y);
        case WorkField::SwatchRed:
            return QCoreApplication::translate("OpenFailureText", "色見本 %1 の赤").arg(n);
        case WorkField::SwatchGreen:
            return QCoreApplication::translate("OpenFailureText", "色見本 %1 の緑").arg(n);
        case WorkField::SwatchBlue:
            return QCoreApplication::translate("OpenFailureText", "色見本 %1 の青").arg(n);
        case WorkField::StyleTop:
            return QCoreApplication::translate("OpenFailureText", "線の種類の最後の番号");
        case WorkField::StyleWidth:
            return QCoreApplication::translate("OpenFailureText", "線の種類 %1 の太さ").arg(n);
        case WorkField::StyleColour:
            return QCoreApplication::translate("OpenFailureText", "線の種類 %1 の色").arg(n);
        case WorkField::None:
            break;
    }
    // A place that names no field still needs a subject for the sentence, so it becomes simply
    // "the value".
    return QCoreApplication::translate("OpenFailureText", "値");
}

// The text found in the file is quoted beside the value's name where there is one to show. The
// line number is left to WorkFailureText.
QString WhatIsWrongThere(const WorkReadResult& result) {
    const QString name = FieldName(result.place);
    const QString text = QString::fromStdString(result.text);
    switch (result.problem) {
        case WorkProblem::EndsEarly:
            return QCoreApplication::translate("OpenFailureText", "%1 の前で内容が終わっています")
                .arg(name);
        case WorkProblem::NotANumber:
            // Quoting an empty text would show only a pair of quotation marks, so the message says
            // that the line holds no number.
            if (text.isEmpty())
                return QCoreApplication::translate("OpenFailureText", "%1 の行に数値がありません")
                    .arg(name);
            // Both values go in with one call, so a marker such as %1 in the file's own text is
            // shown as it stands and not filled in.
            return QCoreApplication::translate("OpenFailureText", "%1 \"%2\" が整数ではありません")
                .arg(name, text);
        case WorkProblem::OutOfRange:
            // A minimum above the maximum, such as 0 and -1, is an empty range: no value could
            // have been right, and printing the limits would only confuse.
            if (result.min > result.max) {
                return QCoreApplication::translate("OpenFailureText",
                                                   "%1 が %2 ですが、線分がひとつもありません")
                    .arg(name, text);
            }
            // For swatch 0's red with text 300 and limits 0 and 255 this gives "色見本 0 の赤 300 が範囲
            // 0～255 の外です".
            return QCoreApplication::translate("OpenFailureText", "%1 %2 が範囲 %3～%4 の外です")
                .arg(name, text)
                .arg(result.min)
                .arg(result.max);
        // These concern no single value, so the sentence below speaks of the file as a whole and
        // leaves the name out.
        case WorkProblem::Unreadable:
        case WorkProblem::None:
            break;
    }
    return QCoreApplication::translate("OpenFailureText", "作業ファイル work を読み込めません");
}

}  // namespace

// Meant for a failed result only: a result without a problem would also be worded as a failure.
QString UnpackFailureText(const FileResult& result) {
    switch (result.problem) {
        case FileProblem::CannotOpen:
        case FileProblem::CannotRead:
            return QCoreApplication::translate("OpenFailureText", "ファイルを読み込めません（%1）")
                .arg(SystemReason(result.systemError));
        case FileProblem::NotAnOrdinaryFile:
            return QCoreApplication::translate("OpenFailureText", "通常のファイルではありません");
        case FileProblem::TooLarge:
            return QCoreApplication::translate("OpenFailureText",
                                               "編集ファイルとしては大きすぎます");
        case FileProblem::NotGzip:
        case FileProblem::Truncated:
        case FileProblem::Damaged:
            // A new result is made from the problem alone, so the system error of the original is
            // not passed along.
            return FileFailureText({false, result.problem});
        case FileProblem::Failed:
        case FileProblem::None:
            return QCoreApplication::translate("OpenFailureText", "展開できませんでした");
        // A problem not listed above ends up here and is reported as a failure to write, so a new
        // one about reading the edit file needs a case of its own.
        default:
            break;
    }
    // Everything else is about replacing the file work the edit file is unpacked into.
    const QString why = result.systemError != 0 ? SystemReason(result.systemError)
                                                : FileFailureText({false, result.problem});
    // The reason in brackets is the system's where an error number was recorded; with 0 it is
    // worded from the problem instead.
    return QCoreApplication::translate("OpenFailureText",
                                       "作業ファイル work に書き込めません（%1）")
        .arg(why);
}

QString WorkFailureText(const WorkReadResult& result) {
    QString what = WhatIsWrongThere(result);
    // Zero or less means that no line is to blame, and the sentence goes out without a prefix.
    if (result.line <= 0) return what;
    // The sentence is filled in last: it may quote text from the file, and a marker in it would
    // otherwise be taken for the place of a later argument.
    return QCoreApplication::translate("OpenFailureText", "%1 行目: %2").arg(result.line).arg(what);
}

}  // namespace nubiro
