#include "render/render_workers.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "render/movie_render_bands.h"

namespace nubiro {

namespace {

class Workers {
  public:
    void Run(int helpers, const std::function<void()>& work) {
        const std::unique_lock<std::mutex> mine(inUse_, std::try_to_lock);
        if (!mine) {
            RunOnOwnThreads(helpers, work);
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(state_);
            for (; started_ < helpers; ++started_) {
                threads_[static_cast<std::size_t>(started_)] = std::jthread(
                    [this, index = started_](const std::stop_token& stop) { Serve(stop, index); });
            }
            job_ = &work;
            wanted_ = helpers;
            running_ = helpers;
            ++generation_;
        }
        wake_.notify_all();
        work();
        std::unique_lock<std::mutex> lock(state_);
        done_.wait(lock, [this] { return running_ == 0; });
        job_ = nullptr;
    }

  private:
    static void RunOnOwnThreads(int helpers, const std::function<void()>& work) {
        std::vector<std::jthread> own;
        own.reserve(static_cast<std::size_t>(helpers));
        for (int i = 0; i < helpers; ++i) own.emplace_back(work);
        work();
    }

    void Serve(const std::stop_token& stop, int index) {
        std::uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(state_);
        for (;;) {
            if (!wake_.wait(lock, stop, [&] { return generation_ != seen; })) return;
            seen = generation_;
            if (index >= wanted_) continue;
            const std::function<void()>& job = *job_;
            lock.unlock();
            job();
            lock.lock();
            if (--running_ == 0) done_.notify_one();
        }
    }

    std::mutex inUse_;  // held by the drawing that has the threads
    std::mutex state_;
    std::condition_variable_any wake_;
    std::condition_variable done_;
    const std::function<void()>* job_ = nullptr;
    std::uint64_t generation_ = 0;  // one more for each job handed out
    int wanted_ = 0;                // threads below this index take the job
    int running_ = 0;               // of them, those not yet done
    int started_ = 0;
    // Last, so that the threads are stopped and joined before what they wait on goes.
    std::array<std::jthread, MaxRenderThreads - 1> threads_;
};

}  // namespace

void RunOnWorkers(int helpers, const std::function<void()>& work) {
    static Workers workers;
    workers.Run(helpers, work);
}

}  // namespace nubiro
