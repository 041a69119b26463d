#pragma once

#include <cstddef>

namespace orvandel {

/// Aligned blocks from the system allocator, which also serves every thread and every heap id.
class Heap {
public:
    /// Null when memory is exhausted. `alignment` is a power of two.
    static void* Allocate(std::size_t size, std::size_t alignment = 16);
    static void Free(void* block);
};

/// Which heap a thread's allocations are meant for, and which takes over when that one is full.
struct HeapSelection {
    int heap = 0;
    int fallback = 0;

    bool operator==(const HeapSelection&) const = default;
};

void PushThreadHeap(int heap, int fallback);
void PopThreadHeap();
HeapSelection GetThreadHeap();

}  // namespace orvandel
