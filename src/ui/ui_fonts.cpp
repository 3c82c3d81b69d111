/*
 * Builds the window's fonts from two face lists, one proportional and one fixed-pitch, through one
 * shared helper.
 */
#include "ui/ui_fonts.h"

#include <QStringList>

namespace nubiro {

namespace {

const QStringList ProportionalFaces = {
    QStringLiteral("ＭＳ Ｐゴシック"),
    QStringLiteral("IPAPGothic"),
    QStringLiteral("Noto Sans CJK JP"),
};

const QStringList FixedFaces = {
    QStringLiteral("ＭＳ ゴシック"),
    QStringLiteral("IPAGothic"),
    QStringLiteral("Noto Sans Mono CJK JP"),
};

QFont FontOf(const QStringList& faces, int points, Weight weight) {
    QFont font;
    // Qt tries the families in order, so the first one installed is used and the later ones fill
    // in.
    font.setFamilies(faces);
    font.setPointSize(points);
    font.setBold(weight == Weight::Bold);
    return font;
}

}  // namespace

QFont UiFont(int points, Weight weight) { return FontOf(ProportionalFaces, points, weight); }

QFont LinkFont(int points) {
    QFont font = UiFont(points);
    font.setUnderline(true);
    return font;
}

QFont FixedUiFont(int points) { return FontOf(FixedFaces, points, Weight::Regular); }

}  // namespace nubiro
