// The undo stack's own bookkeeping, with steps made by hand: the memory it counts as the steps
// come and go, the clean point when the oldest steps are dropped, and the newest step kept
// under any cap.
#include <gtest/gtest.h>

#include <QAction>
#include <QObject>
#include <vector>

#include "document/session.h"
#include "ui/drawing_history.h"

namespace nubiro {
namespace {

class DrawingHistoryTest : public ::testing::Test {
  protected:
    // A step holding this many segments, marked by its first segment's X.
    static DocumentStep StepOf(std::int32_t mark, std::size_t segments = 100) {
        DocumentStep step;
        step.Segments.resize(segments);
        step.Segments[0].X = mark;
        return step;
    }

    void Push(std::int32_t mark, std::size_t segments = 100) {
        history.Push(StepOf(mark, segments));
    }

    void Undo() { undo->trigger(); }

    static std::size_t BytesOf(std::size_t segments) {
        DrawingHistory alone([](DocumentStep&, StepDirection) {});
        alone.Push(StepOf(0, segments));
        return alone.MemoryUse();
    }

    std::vector<std::int32_t> undone;  // the marks of the steps taken back, in order
    DrawingHistory history{[this](DocumentStep& step, StepDirection direction) {
        if (direction == StepDirection::Back) undone.push_back(step.Segments[0].X);
    }};
    QObject owner;
    QAction* undo = history.MakeUndoAction(&owner);
};

TEST_F(DrawingHistoryTest, StepsThatCouldHaveBeenRedoneLeaveTheMemoryCount) {
    Push(1, 100);
    Push(2, 5000);
    Push(3, 5000);
    Undo();
    Undo();
    Push(4, 300);
    EXPECT_EQ(history.MemoryUse(), BytesOf(100) + BytesOf(300));
    EXPECT_EQ(history.UndoCount(), 2);
}

// The saved state moves down the stack with the steps under it that go.
TEST_F(DrawingHistoryTest, TheCleanPointStaysOnItsStepWhenOlderStepsGo) {
    const std::size_t one = BytesOf(100);
    history.SetMemoryCap(one * 7 / 2);
    Push(1);
    Push(2);
    Push(3);
    history.MarkClean();
    Push(4);  // the first step goes
    ASSERT_EQ(history.UndoCount(), 3);
    EXPECT_FALSE(history.Clean());
    EXPECT_TRUE(Modified);
    Undo();
    EXPECT_TRUE(history.Clean());
    EXPECT_FALSE(Modified);
    Undo();
    EXPECT_FALSE(history.Clean());
    EXPECT_EQ(undone, (std::vector<std::int32_t>{4, 3}));
}

TEST_F(DrawingHistoryTest, TheNewestStepStaysUnderATinyCap) {
    history.SetMemoryCap(1);
    Push(1);
    EXPECT_EQ(history.UndoCount(), 1);
    Push(2, 50);
    EXPECT_EQ(history.UndoCount(), 1);
    EXPECT_EQ(history.MemoryUse(), BytesOf(50));
    Undo();
    EXPECT_EQ(undone, std::vector<std::int32_t>{2});
    EXPECT_FALSE(undo->isEnabled());
}

}  // namespace
}  // namespace nubiro
