#pragma once

/// The library's global animation state belongs to one thread. An application that tells it how to identify threads
/// can have that checked; without a callback every thread counts as the owner.

#include <cstdint>

namespace sinew {

using ThreadIDCallback = int32_t (*)();

/// Gives the previous callback. While checking is on, the caller becomes the owner.
ThreadIDCallback SetThreadIDCallback(ThreadIDCallback callback);
int32_t GetThreadID();

/// Turning it off gives up ownership and turning it on claims it; a claim on what another thread owns is an error.
void SetThreadChecking(bool on);
bool ThreadCheckingIsEnabled();
bool CurrentThreadIsOwner();

}  // namespace sinew
