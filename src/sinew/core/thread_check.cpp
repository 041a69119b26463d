#include "sinew/core/thread_check.h"

#include <atomic>

#include "sinew/core/log.h"

namespace sinew {
namespace {

constexpr auto kNoOwner = static_cast<int32_t>(0xFFFFBEEF);

// Atomic because the point of the check is to be called from the wrong thread.
constinit std::atomic<bool> threadCheckingEnabled = true;
constinit std::atomic<int32_t> threadMakingChanges = kNoOwner;
constinit std::atomic<ThreadIDCallback> threadIDCallback = nullptr;

}  // namespace

ThreadIDCallback SetThreadIDCallback(ThreadIDCallback callback) {
    const ThreadIDCallback previous = threadIDCallback.exchange(callback);
    if (callback && threadCheckingEnabled) threadMakingChanges = callback();
    return previous;
}

int32_t GetThreadID() {
    const ThreadIDCallback callback = threadIDCallback;
    return callback ? callback() : 0;
}

void SetThreadChecking(bool on) {
    const bool wasOn = threadCheckingEnabled.exchange(on);
    if (on && wasOn) {
        Require(threadMakingChanges == GetThreadID(), LogOrigin::ThreadSafety, "ThreadMakingChanges == GetThreadID()");
    } else {
        threadMakingChanges = on ? GetThreadID() : kNoOwner;
    }
}

bool ThreadCheckingIsEnabled() {
    return threadCheckingEnabled;
}

bool CurrentThreadIsOwner() {
    return !threadIDCallback.load() || !threadCheckingEnabled || threadMakingChanges == GetThreadID();
}

}  // namespace sinew
