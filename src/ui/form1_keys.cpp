// One key for each tool and two for the pen's width. They are the window's own shortcuts, not the
// menu's: a list that takes typing keeps its keys, so that typing a value there types it. And
// Shift, which holds a straight line to the nearest multiple of 45°.
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QRadioButton>
#include <algorithm>

#include "document/document.h"
#include "document/line_snap.h"
#include "ui/form1.h"

namespace nubiro {

namespace {

QAction* WindowKey(QWidget* window, const QKeySequence& key) {
    auto* action = new QAction(window);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

}  // namespace

void Form1::BuildKeys() {
    const std::array<QKeySequence, 3> toolKeys = {QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_L),
                                                  QKeySequence(Qt::Key_E)};
    for (std::size_t i = 0; i < toolKeys.size(); ++i) {
        QRadioButton* tool = Option1[i];
        tool->setToolTip(QStringLiteral("%1 (%2)").arg(
            tool->text(), toolKeys[i].toString(QKeySequence::NativeText)));
        connect(WindowKey(this, toolKeys[i]), &QAction::triggered, this, [this, tool] {
            // The tool of a stroke under way stays until it finishes.
            if (!StrokeUnderWay()) tool->setChecked(true);
        });
    }
    connect(WindowKey(this, QKeySequence(Qt::Key_BracketLeft)), &QAction::triggered, this,
            [this] { StepPenWidth(-1); });
    connect(WindowKey(this, QKeySequence(Qt::Key_BracketRight)), &QAction::triggered, this,
            [this] { StepPenWidth(+1); });
}

void Form1::StepPenWidth(int step) {
    if (StrokeUnderWay()) return;
    Combo1->setCurrentIndex(std::clamp(Combo1->currentIndex() + step, 0, Combo1->count() - 1));
}

// The modifiers of the pointer event being handled.
QPointF Form1::SnappedStrokeEnd(double x, double y) const {
    if (!stroking_ || strokeTool_ != Tool::Straight ||
        !QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)) {
        return {x, y};
    }
    const SnappedPoint end = SnapToEighthTurns(StrokePoints[0].X, StrokePoints[0].Y, x, y);
    return {end.x, end.y};
}

}  // namespace nubiro
