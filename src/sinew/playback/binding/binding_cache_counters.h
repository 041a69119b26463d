#pragma once

#include <cstdint>

namespace sinew {

/// What a cache of bindings has done since the program began, and, in Existing and InUse, what it holds now.
struct BindingCacheCounters {
    int32_t Created = 0;
    int32_t Freed = 0;
    int32_t AcquiredByPointer = 0;
    int32_t AcquiredByID = 0;
    int32_t Released = 0;
    int32_t Existing = 0;
    int32_t InUse = 0;
    int32_t Hits = 0;
    int32_t Misses = 0;
    int32_t IdleFlushes = 0;
    int32_t FreedByIdleFlushes = 0;
    int32_t Evicted = 0;
};

}  // namespace sinew
