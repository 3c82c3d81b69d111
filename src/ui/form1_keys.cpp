// One key for each tool, two for the pen's width and one that takes the pen of a line. They are the
// window's own shortcuts, not the menu's: a list that takes typing keeps its keys, so that typing a
// value there types it.
#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QRadioButton>
#include <algorithm>

#include "document/document.h"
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
    connect(WindowKey(this, QKeySequence(Qt::Key_I)), &QAction::triggered, this,
            [this] { PickPenUnderPointer(); });
    connect(WindowKey(this, QKeySequence(Qt::Key_BracketLeft)), &QAction::triggered, this,
            [this] { StepPenWidth(-1); });
    connect(WindowKey(this, QKeySequence(Qt::Key_BracketRight)), &QAction::triggered, this,
            [this] { StepPenWidth(+1); });
}

void Form1::StepPenWidth(int step) {
    if (StrokeUnderWay()) return;
    Combo1->setCurrentIndex(std::clamp(Combo1->currentIndex() + step, 0, Combo1->count() - 1));
}

}  // namespace nubiro
