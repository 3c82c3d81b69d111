#include "ui/drawing_history.h"

#include <QAction>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <memory>
#include <utility>
#include <vector>

#include "document/session.h"

namespace nubiro {

namespace {

// What a command costs besides its step: the command itself, its text and the shared record.
constexpr std::size_t CommandBytes = 256;

class StepCommand : public QUndoCommand {
  public:
    // The step is already done: the push's first redo does nothing.
    StepCommand(std::shared_ptr<DocumentStep> step, const DrawingHistory::Apply& apply)
        : QUndoCommand(StepName(step->Kind)),
          step_(std::move(step)),
          apply_(apply),
          bytes_(StepBytes(*step_) + CommandBytes) {}

    void undo() override { apply_(*step_, StepDirection::Back); }
    void redo() override {
        if (pushed_) apply_(*step_, StepDirection::Forward);
        pushed_ = true;
    }

    const std::shared_ptr<DocumentStep>& Step() const { return step_; }
    std::size_t Bytes() const { return bytes_; }

  private:
    std::shared_ptr<DocumentStep> step_;
    const DrawingHistory::Apply& apply_;
    std::size_t bytes_;
    bool pushed_ = false;
};

const StepCommand& CommandAt(const QUndoStack& stack, int index) {
    return static_cast<const StepCommand&>(*stack.command(index));
}

}  // namespace

QString StepName(StepKind kind) {
    switch (kind) {
        case StepKind::Freehand:
            return QCoreApplication::translate("DrawingHistory", "自由線");
        case StepKind::Straight:
            return QCoreApplication::translate("DrawingHistory", "直線");
        case StepKind::Eraser:
            return QCoreApplication::translate("DrawingHistory", "削除");
        case StepKind::Clear:
            return QCoreApplication::translate("DrawingHistory", "クリア");
        case StepKind::Size:
            return QCoreApplication::translate("DrawingHistory", "サイズ");
    }
    return {};
}

DrawingHistory::DrawingHistory(Apply apply) : apply_(std::move(apply)) {
    auto followCleanPoint = [this] { UpdateModified(); };
    QObject::connect(&stack_, &QUndoStack::indexChanged, &stack_, followCleanPoint);
    QObject::connect(&stack_, &QUndoStack::cleanChanged, &stack_, followCleanPoint);
}

QAction* DrawingHistory::MakeUndoAction(QObject* parent) {
    return stack_.createUndoAction(parent,
                                   QCoreApplication::translate("DrawingHistory", "元に戻す(&U)"));
}

QAction* DrawingHistory::MakeRedoAction(QObject* parent) {
    return stack_.createRedoAction(parent,
                                   QCoreApplication::translate("DrawingHistory", "やり直し(&R)"));
}

std::size_t DrawingHistory::StepBytesAt(int index) const {
    return CommandAt(stack_, index).Bytes();
}

void DrawingHistory::Push(DocumentStep step) {
    for (int i = stack_.index(); i < stack_.count(); ++i) bytes_ -= StepBytesAt(i);
    auto* command = new StepCommand(std::make_shared<DocumentStep>(std::move(step)), apply_);
    bytes_ += command->Bytes();
    stack_.push(command);  // the stack owns its commands
    DropOldest();
}

// Runs right after a push, with nothing to redo. The stack cannot let go of its first commands,
// so the ones kept are pushed again on an empty stack, with the clean point where it was, or none
// when it was among the dropped. Going an eighth below the cap makes that rebuild rare once the
// history is full, rather than a cost of every stroke. The newest step is kept whatever it holds.
void DrawingHistory::DropOldest() {
    if (bytes_ <= cap_) return;
    const std::size_t target = cap_ - cap_ / 8;
    const int count = stack_.count();
    int drop = 0;
    std::size_t kept = bytes_;
    while (kept > target && drop < count - 1) kept -= StepBytesAt(drop++);
    if (drop == 0) return;
    std::vector<std::shared_ptr<DocumentStep>> steps;
    for (int i = drop; i < count; ++i) steps.push_back(CommandAt(stack_, i).Step());
    const int clean = stack_.cleanIndex() - drop;
    {
        // The top step and the greyed states stay as they were, so the actions need no news.
        const QSignalBlocker quiet(&stack_);
        stack_.clear();
        for (std::size_t j = 0; j < steps.size(); ++j) {
            if (static_cast<int>(j) == clean) stack_.setClean();
            stack_.push(new StepCommand(steps[j], apply_));
        }
        if (clean == static_cast<int>(steps.size())) {
            stack_.setClean();
        } else if (clean < 0) {
            stack_.resetClean();
        }
    }
    bytes_ = kept;
    UpdateModified();
}

// An empty stack keeps a forgotten clean point through clear(): it is set again here.
void DrawingHistory::Restart() {
    stack_.clear();
    stack_.setClean();
    bytes_ = 0;
    changing_ = false;
    UpdateModified();
}

void DrawingHistory::MarkClean() {
    stack_.setClean();
    UpdateModified();
}

void DrawingHistory::ForgetClean() {
    stack_.resetClean();
    UpdateModified();
}

void DrawingHistory::BeginChange() {
    changing_ = true;
    UpdateModified();
}

void DrawingHistory::EndChange() {
    changing_ = false;
    UpdateModified();
}

// The one rule for Modified: a change is under way, or the document is not at its clean point
// (which a drawing restored from a recovery copy never is until it is saved).
void DrawingHistory::UpdateModified() {
    Modified = changing_ || !stack_.isClean();
    if (showModified_) showModified_(Modified);
}

bool DrawingHistory::Clean() const { return stack_.isClean(); }

void DrawingHistory::SetMemoryCap(std::size_t bytes) { cap_ = bytes; }

}  // namespace nubiro
