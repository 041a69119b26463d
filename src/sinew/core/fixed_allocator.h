#pragma once

/// A pool for objects of one size that come and go often. Units are carved from blocks of 64, and a block is freed as
/// soon as its last unit comes back, so an idle pool holds nothing. It needs no set-up at run time:
///
///     constinit FixedAllocator pool{sizeof(sinew_control)};
///
/// Units are not cleared and no constructors run. One thread at a time.

#include <cstdint>

namespace sinew {

struct FixedAllocatorBlock;

struct FixedAllocator {
    int32_t UnitSize = 0;
    FixedAllocatorBlock* OldestBlock = nullptr;
};

bool InitializeFixedAllocator(FixedAllocator& allocator, int32_t unitSize);
void* AllocateFixed(FixedAllocator& allocator);

/// Null is ignored; a unit from elsewhere is reported and left alone.
void DeallocateFixed(FixedAllocator& allocator, void* unit);
void DeallocateAllFixed(FixedAllocator& allocator);

}  // namespace sinew
