#include "sinew/core/default_allocator.h"

#include <atomic>
#include <cstdlib>
#include <numeric>
#include <thread>

#include "sinew/core/memory.h"
#include "sinew/core/memory_ops.h"

namespace sinew {
namespace {

using Header = sinew_allocation_header;
static_assert(sizeof(Header) == 48);

constexpr uint32_t kMagic = 0xCA5ECA5E;
constexpr uint32_t kFreedPattern = 0xBAADF00D;
constexpr size_t kFreedSize = SIZE_MAX;
constexpr size_t kLargestRequest = PTRDIFF_MAX / 4;  // Keeps the sum with header and alignment from wrapping.

// The list is a ring: the sentinel's Older is the newest block.
constinit Header sentinel = {kMagic, 0, 0, nullptr, nullptr, &sentinel, &sentinel};
constinit std::atomic_flag listLock;

struct ListGuard {
    ListGuard() { AcquireMemorySpinlock(); }
    ~ListGuard() { ReleaseMemorySpinlock(); }
};

bool Unlink(Header& header) {
    const ListGuard guard;
    if (header.Magic != kMagic || header.RequestedSize == kFreedSize) return false;
    header.RequestedSize = kFreedSize;
    header.Older->Newer = header.Newer;
    header.Newer->Older = header.Older;
    return true;
}

bool ReportBlocksNewerThan(const Header* oldest) {
    const ListGuard guard;
    for (Header* header = AllocationsBegin(); header != oldest && header != &sentinel; header = header->Older) {
        LogWarning(LogOrigin::Memory, "Unfreed block %s:%d (%I64d bytes at 0x%I64x)", header->SourceFileName,
                   header->SourceLine, header->RequestedSize, reinterpret_cast<uintptr_t>(GetBlockFromHeader(header)));
    }
    return AllocationsBegin() != oldest;
}

}  // namespace

void* DefaultAllocate(const char* file, int32_t line, size_t alignment, size_t size) {
    alignment = std::lcm(alignment ? alignment : 1, alignof(Header));
    const size_t total = sizeof(Header) + alignment - 1 + size;
    void* raw = size <= kLargestRequest && alignment <= kLargestRequest ? std::malloc(total) : nullptr;
    if (!raw) {
        LogError(LogOrigin::Memory, "Unable to allocate %I64u bytes (%I64u requested by %s:%d).", total, size, file,
                 line);
        return nullptr;
    }

    const auto address = reinterpret_cast<uintptr_t>(raw);
    void* memory = OffsetBytes(raw, static_cast<ptrdiff_t>(AlignUp(address + sizeof(Header), alignment) - address));

    const ListGuard guard;
    auto* header = new (GetHeaderFromBlock(memory)) Header{kMagic, line, size, raw, file, sentinel.Older, &sentinel};
    header->Older->Newer = header;
    sentinel.Older = header;
    return memory;
}

void DefaultDeallocate(const char* file, int32_t line, void* memory) {
    if (!memory) return;
    const auto address = reinterpret_cast<uintptr_t>(memory);
    if (address % alignof(Header) == 0 && Unlink(*GetHeaderFromBlock(memory))) {
        std::free(GetHeaderFromBlock(memory)->RawBlock);
    } else {
        LogError(LogOrigin::Memory, "%s:%d Attempted to free 0x%I64x, which was not allocated by this allocator.", file,
                 line, address);
    }
}

Header* AllocationsBegin() {
    return sentinel.Older;
}

Header* NextAllocation(const Header* header) {
    return header->Older;
}

Header* AllocationsEnd() {
    return &sentinel;
}

void GetAllocationInformation(Header* header, sinew_allocation_information& information) {
    information = {GetBlockFromHeader(header), header->RequestedSize, header->RequestedSize + sizeof(Header),
                   header->SourceFileName, header->SourceLine};
}

Header* GetAllocationHeader(void* memory) {
    return GetHeaderFromBlock(memory);
}

void* GetBlockFromHeader(Header* header) {
    return header + 1;
}

Header* GetHeaderFromBlock(void* block) {
    return static_cast<Header*>(block) - 1;
}

void FillFreedBlock(size_t size, void* block) {
    for (size_t word = 0; word < size / sizeof kFreedPattern; ++word) {
        StoreUnaligned(static_cast<uint8_t*>(block) + word * sizeof kFreedPattern, kFreedPattern);
    }
}

void AcquireMemorySpinlock() {
    while (listLock.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
}

void ReleaseMemorySpinlock() {
    listLock.clear(std::memory_order_release);
}

void* BeginAllocationCheck(SourceLocation where) {
    return Allocate(0, kMinimumAlignment, where);
}

bool EndAllocationCheck(void* checkBlock) {
    if (!checkBlock) return false;
    const bool leaked = ReportBlocksNewerThan(GetHeaderFromBlock(checkBlock));
    FreeMemoryBlock(checkBlock);
    return !leaked;
}

}  // namespace sinew
