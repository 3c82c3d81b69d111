// Where the display's work runs: one task after another, in the order handed over, away from
// the window's thread. In the program that is a thread of its own; a test runs each task when it
// says, so that it can hold the display between two requests.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace nubiro {

class DisplayTasks {
  public:
    DisplayTasks() = default;
    DisplayTasks(const DisplayTasks&) = delete;
    DisplayTasks& operator=(const DisplayTasks&) = delete;
    virtual ~DisplayTasks() = default;

    // The task runs later, after every task handed over before it.
    virtual void Hand(std::function<void()> task) = 0;
};

// The display's thread, named "display" so that it and the renderer's threads it starts can be
// told apart from the window's in a profile.
class DisplayThread final : public DisplayTasks {
  public:
    DisplayThread();
    // Carries out every task handed over, then stops.
    ~DisplayThread() override;

    void Hand(std::function<void()> task) override;

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything it uses is there
};

}  // namespace nubiro
