// Undo and redo in the window. A stroke is recorded from its start to its finish, Clear and the
// size dialog while they run; each finished step goes on the history. Taking a step back or
// doing it again rebuilds the movie from the document as the step leaves it.
#include <QSize>

#include "document/document.h"
#include "document/history.h"
#include "document/session.h"
#include "ui/app_settings.h"
#include "ui/changed_area.h"
#include "ui/form1.h"
#include "ui/split_file_name.h"

namespace nubiro {

// The change under way is over, also when it changed nothing.
void Form1::PushStep() {
    if (std::optional<DocumentStep> step = EndStep()) history_.Push(std::move(*step));
    history_.EndChange();
}

// A stroke under way is cut where the command starts: what it drew so far is a step of its own,
// and when it goes on after the command, the rest is another.
void Form1::RunAsStep(StepKind kind, const std::function<void()>& change) {
    const bool stroking = StepUnderWay();
    PushStep();
    BeginStep(kind);
    change();
    PushStep();
    if (stroking && StrokeUnderWay()) {
        BeginStep(StrokeStepKind());
        history_.BeginChange();
    }
}

// A stroke under way never finished: what it did so far is put back before the step is. The
// display shows the document as it is, without adding the pen's style to it.
void Form1::ApplyStep(DocumentStep& step, StepDirection direction) {
    const std::optional<QRectF> cancelled = CancelStroke();
    const QSize size(CanvasWidth, CanvasHeight);
    if (direction == StepDirection::Back) {
        UndoStep(step);
    } else {
        RedoStep(step);
    }
    if (QSize(CanvasWidth, CanvasHeight) != size) ApplyCanvasSize();
    if (step.Kind == StepKind::Clear) {
        ShowFileTitle();
        ShowSelectedSwatch();
        DrawPalette();
    }
    ShowChange(UnitedArea(cancelled, ChangedArea(step)));
}

// The desktop marks unsaved changes where the title holds [*].
void Form1::ShowFileTitle() {
    setWindowTitle(AppTitleText() + QStringLiteral(" - ") + DrawingName(FileName) +
                   QStringLiteral("[*]"));
    setWindowModified(Modified);
}

}  // namespace nubiro
