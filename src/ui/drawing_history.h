// The window's list of document steps: a QUndoStack whose commands each own one recorded step,
// the two menu actions it keeps named and greyed out, the clean point, and a cap on the memory the
// steps hold, beyond which the oldest steps are dropped. It alone sets Modified.
#pragma once

#include <QString>
#include <QUndoStack>
#include <cstddef>
#include <functional>
#include <utility>

#include "document/history.h"

class QAction;

namespace nubiro {

constexpr std::size_t DefaultHistoryBytes = std::size_t{256} << 20;

enum class StepDirection { Back, Forward };

// The step's name as the menu items show it.
QString StepName(StepKind kind);

class DrawingHistory {
  public:
    // Takes a step back or does it again and shows the result.
    using Apply = std::function<void(DocumentStep&, StepDirection)>;

    explicit DrawingHistory(Apply apply);

    QAction* MakeUndoAction(QObject* parent);
    QAction* MakeRedoAction(QObject* parent);

    // A finished step, already done to the document. Steps that could have been redone go.
    void Push(DocumentStep step);
    // Nothing to undo or redo, and the document as it is counts as saved.
    void Restart();
    void MarkClean();
    // No state counts as saved until the next MarkClean: for a drawing that differs from its file
    // from the start.
    void ForgetClean();
    bool Clean() const;
    // Called with Modified whenever the history sets it.
    void ShowModifiedWith(std::function<void(bool)> show) { showModified_ = std::move(show); }
    // A change is under way (a stroke from its press): Modified until it ends, pushed or not.
    void BeginChange();
    void EndChange();

    // From the next push on.
    void SetMemoryCap(std::size_t bytes);
    std::size_t MemoryUse() const { return bytes_; }
    int UndoCount() const { return stack_.index(); }

  private:
    void DropOldest();
    void UpdateModified();
    std::size_t StepBytesAt(int index) const;

    Apply apply_;
    QUndoStack stack_;
    std::size_t cap_ = DefaultHistoryBytes;
    std::size_t bytes_ = 0;  // held by the steps on the stack
    bool changing_ = false;
    std::function<void(bool)> showModified_;
};

}  // namespace nubiro
