#include "engine/foundation/heap.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace orvandel {
namespace {

thread_local std::vector<HeapSelection> selections;

}  // namespace

void* Heap::Allocate(std::size_t size, std::size_t alignment) {
    alignment = std::max(alignment, alignof(std::max_align_t));
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + alignment - 1) & ~(alignment - 1);
    return rounded < size ? nullptr : std::aligned_alloc(alignment, rounded);
}

void Heap::Free(void* block) {
    std::free(block);
}

void PushThreadHeap(int heap, int fallback) {
    selections.push_back({heap, fallback});
}

void PopThreadHeap() {
    if (!selections.empty()) selections.pop_back();
}

HeapSelection GetThreadHeap() {
    return selections.empty() ? HeapSelection{} : selections.back();
}

}  // namespace orvandel
