#include "render/render_workers.h"

#include <sched.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <semaphore>
#include <thread>
#include <utility>
#include <vector>

#include "render/movie_render_bands.h"

namespace nubiro {

namespace {

// The first exception any thread of a job threw, kept to be thrown again on the caller's thread
// once every thread is done.
class FirstFailure {
  public:
    void Run(const std::function<void()>& work) noexcept {
        try {
            work();
        } catch (...) {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
        }
    }

    void ThrowIfAny() {
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    }

  private:
    std::mutex mutex_;
    std::exception_ptr failure_;
};

// Kept threads, each woken only when a job wants it: a job for a few threads wakes those few.
// Waking a thread costs the waker several microseconds, so the caller wakes two and each woken
// thread two more, as a tree: the caller starts its own share at once, and the job's threads
// are all awake after a few rounds instead of one after another.
class Workers {
  public:
    Workers() = default;
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    ~Workers() {
        stopping_ = true;
        for (int i = 0; i < started_; ++i) seats_[static_cast<std::size_t>(i)].release();
        for (int i = 0; i < started_; ++i) threads_[static_cast<std::size_t>(i)].join();
    }

    void Run(int helpers, const std::function<void()>& work) {
        const std::unique_lock<std::mutex> mine(inUse_, std::try_to_lock);
        if (!mine) {
            RunOnOwnThreads(helpers, work);
            return;
        }
        for (; started_ < helpers; ++started_) {
            const int seat = started_;
            threads_[static_cast<std::size_t>(seat)] = std::thread([this, seat] { Serve(seat); });
        }
        job_ = &work;
        helpers_ = helpers;
        running_ = helpers;
        WakeAfter(0);
        failure_.Run(work);
        std::unique_lock<std::mutex> lock(state_);
        done_.wait(lock, [this] { return running_ == 0; });
        job_ = nullptr;
        failure_.ThrowIfAny();
    }

  private:
    static std::array<std::binary_semaphore, MaxRenderThreads - 1> MakeSeats() {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return std::array<std::binary_semaphore, MaxRenderThreads - 1>{
                ((void)I, std::binary_semaphore(0))...};
        }
        (std::make_index_sequence<MaxRenderThreads - 1>());
    }

    static void RunOnOwnThreads(int helpers, const std::function<void()>& work) {
        FirstFailure failure;
        {
            std::vector<std::jthread> own;
            own.reserve(static_cast<std::size_t>(helpers));
            for (int i = 0; i < helpers; ++i) own.emplace_back([&] { failure.Run(work); });
            failure.Run(work);
        }  // every thread joined
        failure.ThrowIfAny();
    }

    // Wakes the two threads that the one at this place in the tree wakes, the caller at 0 and
    // helper i at i + 1; each release publishes the job to its thread.
    void WakeAfter(int place) {
        for (const int child : {2 * place + 1, 2 * place + 2}) {
            if (child <= helpers_) seats_[static_cast<std::size_t>(child - 1)].release();
        }
    }

    void Serve(int seat) {
        for (;;) {
            seats_[static_cast<std::size_t>(seat)].acquire();
            if (stopping_) return;
            WakeAfter(seat + 1);
            failure_.Run(*job_);
            if (--running_ == 0) {
                const std::lock_guard<std::mutex> lock(state_);
                done_.notify_one();
            }
        }
    }

    std::mutex inUse_;  // held by the drawing that has the threads
    std::array<std::binary_semaphore, MaxRenderThreads - 1> seats_ = MakeSeats();
    std::mutex state_;
    std::condition_variable done_;
    const std::function<void()>* job_ = nullptr;
    FirstFailure failure_;
    std::atomic<int> running_ = 0;  // helpers not yet done with the job
    std::atomic<bool> stopping_ = false;
    int helpers_ = 0;  // of the job being run
    int started_ = 0;
    std::array<std::thread, MaxRenderThreads - 1> threads_;
};

}  // namespace

void RunOnWorkers(int helpers, const std::function<void()>& work) {
    // Even an empty release of the tokens may wake a waiting thread for nothing.
    if (helpers <= 0) {
        work();
        return;
    }
    static Workers workers;
    workers.Run(helpers, work);
}

int RenderThreads(int threads) {
    if (threads > 0) return threads;
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(CPU_COUNT(&cores), 1);
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

}  // namespace nubiro
