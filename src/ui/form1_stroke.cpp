// The stroke cycle. A press of the left button on the canvas begins a stroke, every move with it
// held goes on with it and its release ends it, wherever the pointer is by then. The overlay, a
// clear picture over the display, shows the stroke while it is drawn and after, until the
// display's picture holds it: the display builds, writes and draws the movie on a thread of its
// own, so strokes are taken at once however long the movie takes.
#include <QCheckBox>
#include <QComboBox>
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
#include "ui/canvas_sample.h"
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

StepKind Form1::StrokeStepKind() const { return stroke_->Kind(); }

// The pen's eraser end erases whatever tool is chosen.
StrokeTool& Form1::ToolFor(const CanvasSample& press) {
    if (press.EraserEnd) return eraser_;
    switch (CurrentTool()) {
        case Tool::Freehand:
            return freehand_;
        case Tool::Straight:
            return straight_;
        case Tool::Eraser:
            break;
    }
    return eraser_;
}

Pen Form1::CurrentPen() const {
    return {PenWidth(), PenColor(), Roughness(), steadinessList_->currentIndex(),
            pressureBox_->isChecked()};
}

// With Alt held the press takes the pen of the line under it instead of drawing.
void Form1::StrokePressed(const CanvasSample& press) {
    if (press.Button != Qt::LeftButton || StrokeUnderWay()) return;
    if (press.Modifiers.testFlag(Qt::AltModifier)) {
        PickPenAt(press.At);
        return;
    }
    BeginStrokeWith(ToolFor(press), press);
}

void Form1::StrokeReleased(const CanvasSample& release) {
    if (release.Button == Qt::LeftButton && StrokeUnderWay()) FinishStrokeAt(release);
}

QPointF Form1::ViewPointOf(QPointF canvas) const { return canvas * Zoom(); }

// The tool is the one chosen at the press until the stroke ends.
void Form1::BeginStrokeWith(StrokeTool& tool, const CanvasSample& press) {
    stroke_ = &tool;
    PicM->move(PicM->x(), 0);
    tool.Begin(press, CurrentPen());
    BeginStep(tool.Kind());
    history_.BeginChange();
}

void Form1::TrackStrokeAt(const CanvasSample& move) {
    if (StrokeUnderWay()) stroke_->Move(move);
}

void Form1::FinishStrokeAt(const CanvasSample& release) {
    if (!StrokeUnderWay()) return;
    ComputeScale(CanvasWidth, CanvasHeight);
    QString problem;
    switch (stroke_->End(release)) {
        case StrokeProblem::None:
            break;
        case StrokeProblem::StylesFull:
            problem =
                tr("これ以上描けません。線の種類（太さと色の組み合わせ）が上限に達しています。");
            break;
        case StrokeProblem::SegmentsFull:
            problem = tr("これ以上描けません。線の数が上限に達しています。");
            break;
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
    if (!StrokeUnderWay()) return QRectF();
    stroke_->Cancel();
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
    stroke_ = nullptr;
    liveRuns_ = 0;
    Line1->hide();
    Command1->setFocus();
}

// The freehand line under way is the overlay's last stroke, one run for each width it took.
void Form1::StartLine(QPointF at, int width, std::int32_t colour) {
    overlayStrokes_.push_back({width, colour, {at}, 0});
    ++liveRuns_;
    PicM->SetDrawWidth(width * Zoom());
    PicM->PlotDot(ViewPointOf(at), colour);
}

void Form1::ExtendLine(QPointF to) {
    OverlayStroke& run = overlayStrokes_.back();
    run.Points.push_back(to);
    PicM->LineTo(ViewPointOf(to), run.Color);
}

void Form1::DropLine() {
    overlayStrokes_.resize(overlayStrokes_.size() - static_cast<std::size_t>(liveRuns_));
    liveRuns_ = 0;
}

void Form1::ShowBand(QPointF from, int width, std::int32_t colour) {
    Line1->show();
    Line1->raise();
    Line1->SetBorderWidth(width * Zoom());
    Line1->SetBorderColor(colour);
    Line1->SetEnd1(ViewPointOf(from).toPoint());
    Line1->SetEnd2(ViewPointOf(from).toPoint());
}

void Form1::MoveBandEnd(QPointF to) { Line1->SetEnd2(ViewPointOf(to).toPoint()); }

void Form1::KeepLine(QPointF from, QPointF to, int width, std::int32_t colour) {
    overlayStrokes_.push_back({width, colour, {from, to}, 0});
    DrawOverlayStroke(overlayStrokes_.back());
}

// After Open or the size dialog: a stroke under way belonged to the drawing as it was, and the
// pen's style joins the table as at the end of a stroke.
void Form1::RebuildMovie() {
    if (StrokeUnderWay()) {
        stroke_->Cancel();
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
    const std::size_t settled = overlayStrokes_.size() - static_cast<std::size_t>(liveRuns_);
    for (std::size_t k = 0; k < settled; ++k) {
        if (overlayStrokes_[k].ShownBy == 0) overlayStrokes_[k].ShownBy = version;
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
    if (!StrokeUnderWay()) TellDisplayProblem();
}

// A message box waits until the stroke under way is over: it would take the button's release.
void Form1::TellDisplayProblem() {
    if (!displayProblem_.isEmpty()) Tell(std::exchange(displayProblem_, QString()));
}

// The overlay drawn again from the strokes it holds; out of sight when it holds none.
void Form1::ShowOverlayStrokes() {
    PicM->ClearDrawing();
    for (const OverlayStroke& stroke : overlayStrokes_) DrawOverlayStroke(stroke);
    if (!StrokeUnderWay() && overlayStrokes_.empty()) {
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
