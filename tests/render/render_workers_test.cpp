// The threads that plan and draw: a job that throws on any of them, as when memory runs out,
// leaves every thread done before the exception reaches the caller, and the threads serve the
// next job as before. A helper that wakes after the caller's part is done passes the job by, so
// jobs here that want every helper in them wait until all have come. A job takes as many
// threads as the cores it may run on.
#include <gtest/gtest.h>

#include <sched.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <thread>
#include <utility>

#include "render/render_workers.h"

namespace nubiro {
namespace {

using namespace std::chrono_literals;

constexpr int Helpers = 4;

// Waits until count reaches wanted, or a long while has passed.
void WaitFor(const std::atomic<int>& count, int wanted) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (count < wanted && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(100us);
    }
}

// Runs a job on the caller and the helpers in which throwing(caller) decides which threads throw;
// the others take a while and count themselves done. Whether the caller saw the exception, and
// how many of the others were done by then.
std::pair<bool, int> RunFailing(const std::function<bool(bool)>& throwing) {
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> done{0};
    std::atomic<int> come{0};
    bool thrown = false;
    try {
        RunOnWorkers(Helpers, [&] {
            ++come;
            WaitFor(come, Helpers + 1);
            if (throwing(std::this_thread::get_id() == caller)) throw std::bad_alloc();
            std::this_thread::sleep_for(20ms);
            ++done;
        });
    } catch (const std::bad_alloc&) {
        thrown = true;
    }
    return {thrown, done.load()};
}

TEST(RenderWorkersTest, AHelpersExceptionReachesTheCallerOnceAllAreDone) {
    std::atomic<bool> once{false};
    const auto [thrown, done] =
        RunFailing([&](bool onCaller) { return !onCaller && !once.exchange(true); });
    EXPECT_TRUE(thrown);
    EXPECT_EQ(done, Helpers);  // the caller and the other helpers
}

TEST(RenderWorkersTest, TheCallersExceptionWaitsForTheHelpers) {
    const auto [thrown, done] = RunFailing([](bool onCaller) { return onCaller; });
    EXPECT_TRUE(thrown);
    EXPECT_EQ(done, Helpers);
}

TEST(RenderWorkersTest, EveryThreadThrowingGivesOneException) {
    const auto [thrown, done] = RunFailing([](bool) { return true; });
    EXPECT_TRUE(thrown);
    EXPECT_EQ(done, 0);
}

TEST(RenderWorkersTest, TheThreadsServeTheNextJobAfterAFailure) {
    EXPECT_TRUE(RunFailing([](bool onCaller) { return !onCaller; }).first);
    std::atomic<int> runs{0};
    RunOnWorkers(Helpers, [&] {
        ++runs;
        WaitFor(runs, Helpers + 1);
    });
    EXPECT_EQ(runs.load(), Helpers + 1);
}

// Jobs done at once, one after another: the helpers still waking for one find the next, join
// it once at most, and never keep the caller.
TEST(RenderWorkersTest, QuickJobsInARowEachRunOnTheCallerAndAtMostEveryHelper) {
    const std::thread::id caller = std::this_thread::get_id();
    for (int job = 0; job < 2000; ++job) {
        std::atomic<int> runs{0};
        std::atomic<int> onCaller{0};
        const int helpers = 1 + job % Helpers;
        RunOnWorkers(helpers, [&] {
            ++runs;
            if (std::this_thread::get_id() == caller) ++onCaller;
        });
        ASSERT_EQ(onCaller.load(), 1);
        ASSERT_LE(runs.load(), helpers + 1) << job;
    }
}

// A job started while the kept threads are taken runs on threads of its own, which fail as
// soundly: here a helper's job starts one, one of whose threads throws.
TEST(RenderWorkersTest, ThreadsOfItsOwnPassTheirExceptionOn) {
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> nested{false};
    std::atomic<int> innerDone{0};
    bool thrown = false;
    try {
        RunOnWorkers(1, [&] {
            if (std::this_thread::get_id() == caller) {
                while (!nested) std::this_thread::sleep_for(100us);
                return;
            }
            if (nested.exchange(true)) return;
            const std::thread::id helper = std::this_thread::get_id();
            RunOnWorkers(Helpers, [&] {
                if (std::this_thread::get_id() == helper) {
                    std::this_thread::sleep_for(20ms);
                    ++innerDone;
                    return;
                }
                throw std::bad_alloc();
            });
        });
    } catch (const std::bad_alloc&) {
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(innerDone.load(), 1);
}

// A drawing that leaves the count to the renderer takes the cores this thread may run on, so that
// on one core allowed by taskset it does not take turns with a dozen threads of its own.
TEST(RenderWorkersTest, ThreadsFollowTheCoresAllowed) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(RenderThreads(0), CPU_COUNT(&allowed));
    EXPECT_EQ(RenderThreads(3), 3);
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int core = 0; core < CPU_SETSIZE; ++core) {
            if (CPU_ISSET(core, &allowed)) {
                CPU_SET(core, &one);
                break;
            }
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        EXPECT_EQ(RenderThreads(0), 1);
    }).join();
}

}  // namespace
}  // namespace nubiro
