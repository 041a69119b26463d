#include "sinew/core/thread_check.h"

#include <atomic>

#include "sinew/core/log.h"

namespace sinew {
namespace {

constexpr auto kNoOwner = static_cast<int32_t>(0xFFFFBEEF);

// Named as the check reports them. Atomic because the point of the check is to be called from the wrong thread.
constinit std::atomic<bool> ThreadCheckingEnabled = true;
constinit std::atomic<int32_t> ThreadMakingChanges = kNoOwner;
constinit std::atomic<ThreadIDCallback> threadIDCallback = nullptr;

}  // namespace

ThreadIDCallback SetThreadIDCallback(ThreadIDCallback callback) {
    const ThreadIDCallback previous = threadIDCallback.exchange(callback);
    if (callback && ThreadCheckingEnabled) ThreadMakingChanges = callback();
    return previous;
}

int32_t GetThreadID() {
    const ThreadIDCallback callback = threadIDCallback;
    return callback ? callback() : 0;
}

void SetThreadChecking(bool on) {
    const bool wasOn = ThreadCheckingEnabled.exchange(on);
    if (on && wasOn) {
        Require(ThreadMakingChanges == GetThreadID(), LogOrigin::ThreadSafety, "ThreadMakingChanges == GetThreadID()");
    } else {
        ThreadMakingChanges = on ? GetThreadID() : kNoOwner;
    }
}

bool ThreadCheckingIsEnabled() {
    return ThreadCheckingEnabled;
}

bool CurrentThreadIsOwner() {
    return !threadIDCallback.load() || !ThreadCheckingEnabled || ThreadMakingChanges == GetThreadID();
}

}  // namespace sinew
