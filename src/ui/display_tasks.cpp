/*
 * A single thread takes tasks from the front of a queue that one mutex guards together with the
 * stop flag.
 */
#include "ui/display_tasks.h"

#include <pthread.h>

#include <utility>

namespace nubiro {

DisplayThread::DisplayThread() : thread_([this] { Run(); }) {}

DisplayThread::~DisplayThread() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so that Run cannot miss it between its check and its sleep.
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void DisplayThread::Hand(std::function<void()> task) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    changed_.notify_all();
}

void DisplayThread::Run() {
    pthread_setname_np(pthread_self(), "display");
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !tasks_.empty() || stopping_; });
        if (tasks_.empty()) return;  // stopping with nothing left to do
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        // Unlocked while the task runs, so that Hand never waits for it, even from inside a task.
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace nubiro
