// The stroke cycle. A stroke starts when the display gains the focus: the overlay takes a copy
// of what the frame shows, moves over the display and receives the pointer from then on. The
// release rebuilds the movie once, the display reloads it, and the overlay goes out of sight.
#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>

#include "document/document.h"
#include "document/history.h"
#include "document/rounding.h"
#include "document/session.h"
#include "document/stroke.h"
#include "swf/movie_writer.h"
#include "ui/changed_area.h"
#include "ui/file_failure_text.h"
#include "ui/fla.h"
#include "ui/form1.h"
#include "ui/line_shape.h"
#include "ui/picture.h"

namespace nubiro {

namespace {

// The overlay's place inside the frame while no stroke is drawn: below any canvas.
constexpr int ParkedTop = 1000;

}  // namespace

Tool Form1::CurrentTool() const {
    if (Option1[0]->isChecked()) return Tool::Freehand;
    if (Option1[1]->isChecked()) return Tool::Straight;
    return Tool::Eraser;
}

StepKind Form1::StrokeStepKind() const {
    switch (CurrentTool()) {
        case Tool::Freehand:
            return StepKind::Freehand;
        case Tool::Straight:
            return StepKind::Straight;
        case Tool::Eraser:
            break;
    }
    return StepKind::Eraser;
}

void Form1::BeginStroke() {
    // What the frame shows: the display, or the overlay itself when a stroke is under way.
    const QRect shown(QPoint(0, 0), PicM->size());
    PicM->CopyIn(PicB->grab(shown).toImage());
    PicM->move(PicM->x(), 0);
    // Moves and the release of the click that started the stroke belong to the overlay.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) PicM->CapturePointer();
    const QPoint start = PicM->mapFromGlobal(QCursor::pos());
    StartStrokePoints(start.x(), start.y());
    BeginStep(StrokeStepKind());
    Modified = true;
    if (CurrentTool() == Tool::Freehand) {
        PicM->SetDrawWidth(PenWidth());
        PicM->PlotDot(start, PenColor());
    } else if (CurrentTool() == Tool::Straight) {
        Line1->show();
        Line1->raise();
        Line1->SetBorderWidth(PenWidth());
        Line1->SetBorderColor(PenColor());
        Line1->SetEnd1(start);
    }
}

void Form1::TrackStroke(double x, double y) {
    if (x < 0 || y < 0) return;
    switch (CurrentTool()) {
        case Tool::Freehand:
            if (!RecordMove(x, y, static_cast<std::int16_t>(Roughness()))) return;
            PicM->LineTo(QPointF(x, y), PenColor());
            if (StrokePointsFull()) ContinueLongStroke();
            break;
        case Tool::Straight:
            Line1->SetEnd2(QPoint(RoundHalfEven(x), RoundHalfEven(y)));
            break;
        case Tool::Eraser:
            EraseAt(x, y);
            break;
    }
}

// The points so far become segments and the stroke goes on from its last point. When a table is
// full nothing is stored; the point table then stays full and the release reports it.
void Form1::ContinueLongStroke() {
    ComputeScale(PicM->width(), PicM->height());
    if (FindOrAddStyle(PenWidth(), PenColor())) FlushStrokePoints();
}

void Form1::FinishStroke(double x, double y) {
    if (x < 0 || y < 0) return;
    ComputeScale(PicM->width(), PicM->height());
    QString problem;
    const bool styled = redrawingHistory_ || FindOrAddStyle(PenWidth(), PenColor());
    if (!RedrawOnly && CurrentTool() != Tool::Eraser) {
        if (!styled) {
            problem =
                tr("これ以上描けません。線の種類（太さと色の組み合わせ）が上限に達しています。");
        } else if (!AppendStroke(x, y)) {
            problem = tr("これ以上描けません。線の数が上限に達しています。");
        }
    }
    BuildMovie();
    std::optional<QRectF> changed;
    if (redrawingHistory_) {
        changed = historyArea_;
    } else if (!RedrawOnly && StepSoFar() != nullptr) {
        changed = ChangedArea(*StepSoFar());
    }
    if (const FileResult shown = ShowMovie(changed); !shown.ok && problem.isEmpty()) {
        problem = movieBehind_ ? MovieWriteFailureMessage(shown) : DisplayFailureMessage(shown);
    }
    ParkOverlay();
    if (!RedrawOnly) PushStep();
    recovery_.Changed();
    // Only now, with the focus off the display: a message box hands the focus back to the
    // window's focus widget when it closes, and on the display that would start a stroke.
    if (!problem.isEmpty()) Tell(problem);
}

// rec.swf is replaced and the display reads it again, drawing only the changed part again when
// it showed the document as it was before the change; the result says why either failed, and the
// display then keeps what it showed.
FileResult Form1::ShowMovie(std::optional<QRectF> changed) {
    if (movieBehind_) changed.reset();
    const FileResult written = WriteMovieFile();
    movieBehind_ = !written.ok;
    if (movieBehind_) return written;
    return Fla->Reload(QString::fromStdString(MovieFilePath().string()), changed);
}

bool Form1::StrokeUnderWay() const { return PicM->y() != ParkedTop; }

void Form1::ParkOverlay() {
    Command1->setFocus();
    PicM->ReleasePointer();
    PicM->move(PicM->x(), ParkedTop);
    Line1->hide();
}

void Form1::RedrawMovie() {
    RedrawOnly = true;
    FinishStroke(0, 0);
    RedrawOnly = false;
}

}  // namespace nubiro
