// The stroke cycle. A press of the left button on the canvas begins a stroke, every move with it
// held goes on with it and its release ends it, wherever the pointer is by then. The overlay, a
// clear picture over the display, shows the stroke while it is drawn and after, until the
// display's picture holds it: the display builds, writes and draws the movie on a thread of its
// own, so strokes are taken at once however long the movie takes.
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <utility>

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

// The overlay's place inside the frame while it shows nothing: below any canvas, or below the
// frame when the zoom makes it taller.
constexpr int ParkedTop = 1000;

}  // namespace

Tool Form1::CurrentTool() const {
    if (Option1[0]->isChecked()) return Tool::Freehand;
    if (Option1[1]->isChecked()) return Tool::Straight;
    return Tool::Eraser;
}

StepKind Form1::StrokeStepKind() const {
    switch (strokeTool_) {
        case Tool::Freehand:
            return StepKind::Freehand;
        case Tool::Straight:
            return StepKind::Straight;
        case Tool::Eraser:
            break;
    }
    return StepKind::Eraser;
}

void Form1::CanvasPressed(double x, double y, Qt::MouseButton button) {
    if (button == Qt::LeftButton && !stroking_) BeginStroke(x, y);
}

void Form1::CanvasReleased(double x, double y, Qt::MouseButton button) {
    if (button == Qt::LeftButton && stroking_) FinishStroke(x, y);
}

// A position on the frame, in its pixels, as the canvas point the stroke keeps: divided by the
// zoom and kept to the pointer's grid, so that at 100 % it is the nearest whole pixel.
QPointF Form1::CanvasPointAt(double x, double y) const {
    return {PointOnGrid(x / Zoom()), PointOnGrid(y / Zoom())};
}

QPointF Form1::ViewPointOf(QPointF canvas) const { return canvas * Zoom(); }

void Form1::BeginStroke(double x, double y) {
    stroking_ = true;
    strokeTool_ = CurrentTool();
    lastPoint_ = CanvasPointAt(x, y);
    PicM->move(PicM->x(), 0);
    StartStrokePoints(lastPoint_.x(), lastPoint_.y());
    BeginStep(StrokeStepKind());
    history_.BeginChange();
    if (strokeTool_ == Tool::Freehand) {
        overlayStrokes_.push_back({PenWidth(), PenColor(), {lastPoint_}, 0});
        PicM->SetDrawWidth(PenWidth() * Zoom());
        PicM->PlotDot(ViewPointOf(lastPoint_), PenColor());
    } else if (strokeTool_ == Tool::Straight) {
        Line1->show();
        Line1->raise();
        Line1->SetBorderWidth(PenWidth() * Zoom());
        Line1->SetBorderColor(PenColor());
        Line1->SetEnd1(ViewPointOf(lastPoint_).toPoint());
        Line1->SetEnd2(ViewPointOf(lastPoint_).toPoint());
    }
}

// Moves left of or above the canvas are passed over: the document holds no such points.
void Form1::TrackStroke(double x, double y) {
    if (!stroking_ || x < 0 || y < 0) return;
    lastPoint_ = CanvasPointAt(x, y);
    switch (strokeTool_) {
        case Tool::Freehand:
            if (!RecordMove(lastPoint_.x(), lastPoint_.y(),
                            static_cast<std::int16_t>(Roughness()))) {
                return;
            }
            overlayStrokes_.back().Points.push_back(lastPoint_);
            PicM->LineTo(ViewPointOf(lastPoint_), PenColor());
            if (StrokePointsFull()) ContinueLongStroke();
            break;
        case Tool::Straight:
            Line1->SetEnd2(ViewPointOf(lastPoint_).toPoint());
            break;
        case Tool::Eraser:
            EraseAt(lastPoint_.x(), lastPoint_.y());
            break;
    }
}

// The points so far become segments and the stroke goes on from its last point. When a table is
// full nothing is stored; the point table then stays full and the release reports it.
void Form1::ContinueLongStroke() {
    ComputeScale(CanvasWidth, CanvasHeight);
    if (FindOrAddStyle(PenWidth(), PenColor())) FlushStrokePoints();
}

// A release left of or above the canvas ends the stroke at its last point on the canvas.
void Form1::FinishStroke(double x, double y) {
    if (!stroking_) return;
    const QPointF end = x < 0 || y < 0 ? lastPoint_ : CanvasPointAt(x, y);
    ComputeScale(CanvasWidth, CanvasHeight);
    QString problem;
    const bool styled = FindOrAddStyle(PenWidth(), PenColor());
    if (strokeTool_ != Tool::Eraser) {
        if (!styled) {
            problem =
                tr("これ以上描けません。線の種類（太さと色の組み合わせ）が上限に達しています。");
        } else if (!AppendStroke(end.x(), end.y())) {
            problem = tr("これ以上描けません。線の数が上限に達しています。");
        }
    }
    if (strokeTool_ == Tool::Straight && problem.isEmpty()) {
        const QPointF from(StrokePoints[0].X, StrokePoints[0].Y);
        overlayStrokes_.push_back({PenWidth(), PenColor(), {from, end}, 0});
        DrawOverlayStroke(overlayStrokes_.back());
    }
    const std::optional<QRectF> changed = ChangedArea(*StepSoFar());
    EndStroke();
    PushStep();
    ShowChange(changed);
    if (!problem.isEmpty()) Tell(problem);
    TellDisplayProblem();
}

// Escape, or Ctrl+Z, during a stroke: the document goes back to how the stroke found it. Returns
// the part of the canvas the stroke had changed in the tables.
std::optional<QRectF> Form1::CancelStroke() {
    if (!stroking_) return QRectF();
    if (strokeTool_ == Tool::Freehand) overlayStrokes_.pop_back();
    const std::optional<QRectF> changed = ChangedArea(*StepSoFar());
    CancelStep();
    EndStroke();
    history_.EndChange();
    ShowOverlayStrokes();
    TellDisplayProblem();
    return changed;
}

// What ends a stroke, whether it is kept or not. The focus goes to the off-screen button, as
// at start-up.
void Form1::EndStroke() {
    stroking_ = false;
    Line1->hide();
    Command1->setFocus();
}

// After Open or the size dialog: a stroke under way belonged to the drawing as it was, and the
// pen's style joins the table as at the end of a stroke.
void Form1::RebuildMovie() {
    if (stroking_) {
        if (strokeTool_ == Tool::Freehand) overlayStrokes_.pop_back();
        EndStroke();
        history_.EndChange();
        ShowOverlayStrokes();
    }
    ComputeScale(CanvasWidth, CanvasHeight);
    FindOrAddStyle(PenWidth(), PenColor());
    ShowChange(std::nullopt);
    HandOverMovie();
}

// The movie of the document is handed to the display once the events waiting now are handled:
// strokes that arrive together cost one movie. The recovery copy follows too. A change that can
// be anywhere replaced the drawing or its size: what shows of the drawing before goes at once.
void Form1::ShowChange(std::optional<QRectF> changed) {
    recovery_.Changed();
    if (!changed) ForgetShownDrawing();
    dueArea_ = displayDue_ ? UnitedArea(dueArea_, changed) : changed;
    if (displayDue_) return;
    displayDue_ = true;
    QTimer::singleShot(0, this, [this] { HandOverMovie(); });
}

void Form1::HandOverMovie() {
    if (!displayDue_) return;
    displayDue_ = false;
    const QString path = QString::fromStdString(MovieFilePath().string());
    std::optional<QRectF> area = dueArea_;  // in canvas pixels, the display's are the view's
    if (area) area = QRectF(ViewPointOf(area->topLeft()), ViewPointOf(area->bottomRight()));
    const std::uint64_t version = Fla->Show(path, CopyMovieDrawing(), area);
    for (OverlayStroke& stroke : overlayStrokes_) {
        const bool live =
            stroking_ && strokeTool_ == Tool::Freehand && &stroke == &overlayStrokes_.back();
        if (stroke.ShownBy == 0 && !live) {
            stroke.ShownBy = version;
        }
    }
}

void Form1::FinishMovieWrites() {
    HandOverMovie();
    Fla->FinishWrites();
}

bool Form1::DisplayPending() const { return displayDue_ || Fla->Pending(); }

void Form1::SettleDisplay() {
    HandOverMovie();
    Fla->Settle();
}

// The display shows the movie of version and of every one before it: the overlay keeps only
// what is newer. A failure is told once no stroke is under way.
// Also when the display could not show the movie: then it says why.
void Form1::DisplayShown(std::uint64_t version, const FileResult& written,
                         const FileResult& drawn) {
    std::erase_if(overlayStrokes_, [version](const OverlayStroke& stroke) {
        return stroke.ShownBy != 0 && stroke.ShownBy <= version;
    });
    ShowOverlayStrokes();
    if (!written.ok) {
        displayProblem_ = MovieWriteFailureMessage(written);
    } else if (!drawn.ok) {
        displayProblem_ = DisplayFailureMessage(drawn);
    }
    if (!stroking_) TellDisplayProblem();
}

// A message box waits until the stroke under way is over: it would take the button's release.
void Form1::TellDisplayProblem() {
    if (!displayProblem_.isEmpty()) Tell(std::exchange(displayProblem_, QString()));
}

// The overlay drawn again from the strokes it holds; out of sight when it holds none.
void Form1::ShowOverlayStrokes() {
    PicM->ClearDrawing();
    for (const OverlayStroke& stroke : overlayStrokes_) DrawOverlayStroke(stroke);
    if (!stroking_ && overlayStrokes_.empty()) {
        PicM->move(PicM->x(), std::max(ParkedTop, PicB->height()));
    }
}

// A dot at the first point and a line on through the others, as the stroke was drawn; the
// drawing width stays the stroke's for the moves still to come.
void Form1::DrawOverlayStroke(const OverlayStroke& stroke) {
    PicM->SetDrawWidth(stroke.Width * Zoom());
    PicM->PlotDot(ViewPointOf(stroke.Points.front()), stroke.Color);
    for (std::size_t k = 1; k < stroke.Points.size(); ++k) {
        PicM->LineTo(ViewPointOf(stroke.Points[k]), stroke.Color);
    }
}

}  // namespace nubiro
