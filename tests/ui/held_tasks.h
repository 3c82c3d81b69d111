// The display's tasks held by the test: each runs, on the test's own thread, only when the test
// says, so that a test can stop the display between two requests and see what each one does.
#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "ui/display_tasks.h"

namespace nubiro::testing {

class HeldTasks final : public DisplayTasks {
  public:
    void Hand(std::function<void()> task) override { tasks_.push_back(std::move(task)); }

    std::size_t Held() const { return tasks_.size(); }

    // Runs the oldest task held; false when none is.
    bool RunNext() {
        if (tasks_.empty()) return false;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        task();
        return true;
    }

    void RunAll() {
        while (RunNext()) {
        }
    }

  private:
    std::deque<std::function<void()>> tasks_;
};

}  // namespace nubiro::testing
