#include "ui/open_failure_text.h"

#include <cerrno>

namespace nubiro {

namespace {

QString SystemReason(int systemError) {
    switch (systemError) {
        case ENOENT:
            return QStringLiteral("ファイルがありません");
        case EACCES:
        case EPERM:
            return QStringLiteral("アクセスが許可されていません");
        case ENOSPC:
            return QStringLiteral("ディスクに空きがありません");
        case EROFS:
            return QStringLiteral("読み取り専用の場所です");
        default:
            return QStringLiteral("システムのエラー %1").arg(systemError);
    }
}

// The value's name: "キャンバスの幅", "線分 3 の X", "色見本 0 の赤".
QString FieldName(const WorkPlace& place) {
    const QString n = QString::number(place.index);
    switch (place.field) {
        case WorkField::CanvasWidth:
            return QStringLiteral("キャンバスの幅");
        case WorkField::CanvasHeight:
            return QStringLiteral("キャンバスの高さ");
        case WorkField::SegmentCount:
            return QStringLiteral("線分の数");
        case WorkField::SegmentX:
            return QStringLiteral("線分 %1 の X").arg(n);
        case WorkField::SegmentY:
            return QStringLiteral("線分 %1 の Y").arg(n);
        case WorkField::SegmentDX:
            return QStringLiteral("線分 %1 の DX").arg(n);
        case WorkField::SegmentDY:
            return QStringLiteral("線分 %1 の DY").arg(n);
        case WorkField::SegmentStyle:
            return QStringLiteral("線分 %1 の線の種類").arg(n);
        case WorkField::OwnerXOrEndMark:
            return QStringLiteral("ピクセルの X 座標か終わりの印 -1");
        case WorkField::OwnerX:
            return QStringLiteral("ピクセルの X 座標");
        case WorkField::OwnerY:
            return QStringLiteral("ピクセルの Y 座標");
        case WorkField::PixelOwner:
            return QStringLiteral("ピクセル (%1, %2) の線分").arg(place.x).arg(place.y);
        case WorkField::SwatchRed:
            return QStringLiteral("色見本 %1 の赤").arg(n);
        case WorkField::SwatchGreen:
            return QStringLiteral("色見本 %1 の緑").arg(n);
        case WorkField::SwatchBlue:
            return QStringLiteral("色見本 %1 の青").arg(n);
        case WorkField::StyleTop:
            return QStringLiteral("線の種類の最後の番号");
        case WorkField::StyleWidth:
            return QStringLiteral("線の種類 %1 の太さ").arg(n);
        case WorkField::StyleColour:
            return QStringLiteral("線の種類 %1 の色").arg(n);
        case WorkField::None:
            break;
    }
    return QStringLiteral("値");
}

QString WhatIsWrongThere(const WorkReadResult& result) {
    const QString name = FieldName(result.place);
    const QString text = QString::fromStdString(result.text);
    switch (result.problem) {
        case WorkProblem::EndsEarly:
            return QStringLiteral("%1 の前で内容が終わっています").arg(name);
        case WorkProblem::NotANumber:
            if (text.isEmpty()) return QStringLiteral("%1 の行に数値がありません").arg(name);
            return QStringLiteral("%1 \"%2\" が整数ではありません").arg(name, text);
        case WorkProblem::OutOfRange:
            if (result.min > result.max) {
                return QStringLiteral("%1 が %2 ですが、線分がひとつもありません").arg(name, text);
            }
            return QStringLiteral("%1 %2 が範囲 %3～%4 の外です")
                .arg(name, text)
                .arg(result.min)
                .arg(result.max);
        case WorkProblem::Unreadable:
        case WorkProblem::None:
            break;
    }
    return QStringLiteral("作業ファイル work を読み込めません");
}

}  // namespace

QString UnpackFailureText(const FileResult& result) {
    switch (result.problem) {
        case FileProblem::CannotOpen:
        case FileProblem::CannotRead:
            return QStringLiteral("ファイルを読み込めません（%1）")
                .arg(SystemReason(result.systemError));
        case FileProblem::NotAnOrdinaryFile:
            return QStringLiteral("通常のファイルではありません");
        case FileProblem::TooLarge:
            return QStringLiteral("編集ファイルとしては大きすぎます");
        case FileProblem::NotGzip:
            return QStringLiteral("編集ファイルの形式（gzip）ではありません");
        case FileProblem::Truncated:
            return QStringLiteral("圧縮データが途中で切れています");
        case FileProblem::Damaged:
            return QStringLiteral("圧縮データが壊れています");
        case FileProblem::CannotWrite:
            return QStringLiteral("作業ファイル work に書き込めません（%1）")
                .arg(SystemReason(result.systemError));
        case FileProblem::Failed:
        case FileProblem::None:
            break;
    }
    return QStringLiteral("展開できませんでした");
}

QString WorkFailureText(const WorkReadResult& result) {
    QString what = WhatIsWrongThere(result);
    if (result.line <= 0) return what;
    return QStringLiteral("%1 行目: %2").arg(result.line).arg(what);
}

}  // namespace nubiro
