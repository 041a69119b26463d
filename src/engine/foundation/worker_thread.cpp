#include "engine/foundation/worker_thread.h"

#include <atomic>
#include <utility>

#include "platform/system/this_thread.h"

namespace orvandel {
namespace {

constinit std::atomic<int> runningJobs = 0;

}  // namespace

WorkerThread::WorkerThread(int priority, std::size_t stackBytes, String name)
    : thread(name.CStr(), stackBytes, [this, priority, name] {
          platform::DescribeThisThread(name.CStr(), priority);
          Run();
      }) {}

WorkerThread::~WorkerThread() {
    {
        const std::lock_guard lock(mutex);
        quitting = true;
    }
    changed.notify_all();
    thread.Join();
}

void WorkerThread::StartJob(Delegate<void> job) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return !busy; });
    pendingJob = std::move(job);
    busy = true;
    ++runningJobs;
    changed.notify_all();
}

bool WorkerThread::IsDone() const {
    const std::lock_guard lock(mutex);
    return !busy;
}

void WorkerThread::Wait() const {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return !busy; });
}

int WorkerThread::CountRunningJobs() {
    return runningJobs;
}

void WorkerThread::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return busy || quitting; });
        if (!busy) return;

        Delegate<void> job = std::exchange(pendingJob, nullptr);
        lock.unlock();
        job();
        job = nullptr;  // What the job holds is released before anyone hears that it is done.
        lock.lock();

        busy = false;
        --runningJobs;
        changed.notify_all();
    }
}

}  // namespace orvandel
