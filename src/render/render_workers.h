// Threads kept for drawing between pictures. Starting a dozen threads for every picture, and
// the kernel's work of taking their stacks back, cost as much as planning or drawing a small
// picture; these wait between drawings instead.
#pragma once

#include <functional>

namespace nubiro {

// Runs work on this thread and on helpers kept threads at once, and returns when every one of
// them is done. A drawing on another thread that finds the threads taken starts its own. When
// work throws on any of the threads, the first exception is thrown here once all are done.
void RunOnWorkers(int helpers, const std::function<void()>& work);

// The threads a job asked for threads may take: that many, or when 0, one for every core this
// process may run on (fewer than the machine has under taskset or a container's CPU set).
int RenderThreads(int threads);

}  // namespace nubiro
