#include "render/render_workers.h"

#include <sched.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <mutex>
#include <semaphore>
#include <thread>
#include <utility>
#include <vector>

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
// are all awake after a few rounds instead of one after another. A thread that wakes after the
// caller's share is done finds the job closed and passes it by, so a small job does not wait
// for the last of the tree to wake.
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
        // A new job, open, with no helper in it; the store publishes the job to those that join.
        const std::uint64_t job = (state_.load(std::memory_order_relaxed) >> JobShift) + 1;
        state_.store(job << JobShift, std::memory_order_release);
        WakeAfter(0);
        failure_.Run(work);
        std::uint64_t state = state_.fetch_or(Closed, std::memory_order_acq_rel) | Closed;
        // The helpers in the job are most often near their end: waiting a while awake spares
        // the caller the wake, which takes tens of microseconds.
        const auto until = std::chrono::steady_clock::now() + AwakeWait;
        while ((state & InJob) != 0 && std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
            state = state_.load(std::memory_order_acquire);
        }
        while ((state & InJob) != 0) {
            state_.wait(state, std::memory_order_acquire);
            state = state_.load(std::memory_order_acquire);
        }
        job_ = nullptr;
        failure_.ThrowIfAny();
    }

  private:
    // The state of the job: the helpers in it in the low bits, whether it is closed, and its
    // number above.
    static constexpr std::uint64_t InJob = 0xFFFF;
    static constexpr std::uint64_t Closed = 1u << 16;
    static constexpr int JobShift = 17;
    static constexpr std::chrono::microseconds AwakeWait{200};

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
    // helper i at i + 1.
    void WakeAfter(int place) {
        for (const int child : {2 * place + 1, 2 * place + 2}) {
            if (child <= helpers_) seats_[static_cast<std::size_t>(child - 1)].release();
        }
    }

    // Joins the open job unless this thread was in it already (woken again by a wake meant for
    // a job before, which it woke too late for): false when there is none to join.
    bool Join(std::uint64_t& last) {
        std::uint64_t state = state_.load(std::memory_order_acquire);
        do {
            if ((state & Closed) != 0 || state >> JobShift == last) return false;
        } while (!state_.compare_exchange_weak(state, state + 1, std::memory_order_acq_rel,
                                               std::memory_order_acquire));
        last = state >> JobShift;
        return true;
    }

    void Leave() {
        const std::uint64_t state = state_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if ((state & Closed) != 0 && (state & InJob) == 0) state_.notify_one();
    }

    void Serve(int seat) {
        std::uint64_t last = 0;  // the last job this thread was in
        for (;;) {
            seats_[static_cast<std::size_t>(seat)].acquire();
            if (stopping_) return;
            if (!Join(last)) continue;
            // A wake left from a larger job may find a job that did not ask for this thread.
            if (seat < helpers_) {
                WakeAfter(seat + 1);
                failure_.Run(*job_);
            }
            Leave();
        }
    }

    std::mutex inUse_;  // held by the drawing that has the threads
    // Each thread's wakes; a late thread may still have one from the job before.
    std::array<std::counting_semaphore<>, MaxRenderThreads - 1> seats_ = MakeSeats();
    std::atomic<std::uint64_t> state_ = 0;
    const std::function<void()>* job_ = nullptr;
    int helpers_ = 0;  // of the job being run
    FirstFailure failure_;
    std::atomic<bool> stopping_ = false;
    int started_ = 0;
    std::array<std::thread, MaxRenderThreads - 1> threads_;

    static std::array<std::counting_semaphore<>, MaxRenderThreads - 1> MakeSeats() {
        return []<std::size_t... I>(std::index_sequence<I...>) {
            return std::array<std::counting_semaphore<>, MaxRenderThreads - 1>{
                ((void)I, std::counting_semaphore<>(0))...};
        }
        (std::make_index_sequence<MaxRenderThreads - 1>());
    }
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
