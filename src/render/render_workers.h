// Threads kept for drawing between pictures. Starting a dozen threads for every picture, and
// the kernel's work of taking their stacks back, cost as much as planning or drawing a small
// picture; these wait between drawings instead.
#pragma once

#include <functional>

namespace nubiro {

// Most threads a drawing uses, the caller's included: a job's pieces are shared among at most
// this many, and the pool keeps one fewer helpers.
constexpr int MaxRenderThreads = 64;

// Runs work on this thread and on up to helpers kept threads at once, and returns when every one
// of them is done. A helper that wakes only after this thread's run of work has ended does not
// run it: work shares itself out, each thread taking the next piece not yet taken. A drawing on
// another thread that finds the threads taken starts its own, which all run work. When work
// throws on any of the threads, the first exception is thrown here once all are done.
void RunOnWorkers(int helpers, const std::function<void()>& work);

// The threads a job asked for threads may take: that many, or when 0, one for every core this
// process may run on (fewer than the machine has under taskset or a container's CPU set).
int RenderThreads(int threads);

}  // namespace nubiro
