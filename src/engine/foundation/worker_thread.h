#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "engine/foundation/delegate.h"
#include "engine/foundation/non_copyable.h"
#include "engine/foundation/string.h"
#include "platform/system/this_thread.h"

namespace orvandel {

/// A thread that runs one job at a time. Any thread may start, poll or wait. Whoever sees that a job is done also
/// sees everything that it wrote. Destroying the worker lets its job finish first.
class WorkerThread : NonCopyable {
public:
    /// A negative priority yields to the other threads. The stack has `stackBytes`, or the system's least where that is
    /// more. A thread that the system refuses is a fatal error.
    WorkerThread(int priority, std::size_t stackBytes, String name);
    /// With the system's usual stack.
    WorkerThread(int priority, String name) : WorkerThread(priority, platform::SizedThread::kSystemStack, name) {}
    ~WorkerThread();

    /// Waits for the previous job, if that is still running.
    void StartJob(Delegate<void> job);

    bool IsDone() const;
    void Wait() const;

    /// Over all workers. Lets whoever steps the game faster than real time tell waiting from being stuck.
    static int CountRunningJobs();

private:
    void Run();

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    Delegate<void> pendingJob;
    bool busy = false;
    bool quitting = false;
    platform::SizedThread thread;
};

}  // namespace orvandel
