#include "sinew/core/memory.h"

#include <cstdio>
#include <numeric>

#include "sinew/core/default_allocator.h"

namespace sinew {
namespace {

constinit sinew_allocate_callback allocateCallback = DefaultAllocate;
constinit sinew_deallocate_callback deallocateCallback = DefaultDeallocate;

}  // namespace

void SetAllocator(sinew_allocate_callback allocate, sinew_deallocate_callback deallocate) {
    allocateCallback = allocate;
    deallocateCallback = deallocate;
}

void GetAllocator(sinew_allocate_callback& allocate, sinew_deallocate_callback& deallocate) {
    allocate = allocateCallback;
    deallocate = deallocateCallback;
}

void* Allocate(size_t size, size_t alignment, SourceLocation where) {
    alignment = std::lcm(alignment ? alignment : 1, kMinimumAlignment);
    return allocateCallback(where.file_name(), static_cast<int32_t>(where.line()), alignment, size);
}

void EndOutOfMemory() {
    std::fputs("out of memory\n", stderr);
    std::_Exit(1);
}

void EndRefusedGrowth() {
    if (detail::fallibleDepth > 0) throw std::bad_alloc();
    EndOutOfMemory();
}

void FreeMemoryBlock(const void* memory, SourceLocation where) {
    if (memory) deallocateCallback(where.file_name(), static_cast<int32_t>(where.line()), const_cast<void*>(memory));
}

}  // namespace sinew
