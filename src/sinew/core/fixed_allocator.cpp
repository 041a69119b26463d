#include "sinew/core/fixed_allocator.h"

#include <algorithm>
#include <utility>

#include "sinew/core/aggr_allocator.h"

namespace sinew {

struct FixedAllocatorBlock {
    int32_t UnitCount;  // Handed out and not yet returned.
    uint8_t* Units;
    void* FirstFreeUnit;  // A returned unit holds the address of the next.
    FixedAllocatorBlock* Next;
};

namespace {

constexpr LogOrigin kOrigin = LogOrigin::FixedAllocator;
constexpr int32_t kUnitsPerBlock = 64;
constexpr int32_t kBlockAlignment = 16;

size_t BytesPerBlock(const FixedAllocator& allocator) {
    return static_cast<size_t>(allocator.UnitSize) * kUnitsPerBlock;
}

FixedAllocatorBlock* NewBlock(const FixedAllocator& allocator) {
    AggrAllocator aggr;
    FixedAllocatorBlock* block;
    uint8_t* units;
    SetAggrAlignment(aggr, kBlockAlignment);
    AggrAllocPtr(aggr, block);
    AggrAllocPtr(aggr, units, BytesPerBlock(allocator));
    if (EndAggrAlloc(aggr)) *block = {.Units = units};
    return block;
}

}  // namespace

bool InitializeFixedAllocator(FixedAllocator& allocator, int32_t unitSize) {
    if (!Require(unitSize > 0, kOrigin, "UnitSize > 0")) return false;
    allocator = {unitSize};
    return true;
}

void* AllocateFixed(FixedAllocator& allocator) {
    if (!Require(allocator.UnitSize > 0, kOrigin, "Allocator.UnitSize > 0")) return nullptr;
    allocator.UnitSize = std::max<int32_t>(allocator.UnitSize, sizeof(void*));

    FixedAllocatorBlock** link = &allocator.OldestBlock;
    while (*link && (*link)->UnitCount == kUnitsPerBlock) link = &(*link)->Next;
    if (!*link) *link = NewBlock(allocator);
    if (!*link) return nullptr;

    // While no unit has come back, those in use are exactly the first UnitCount.
    FixedAllocatorBlock& block = **link;
    const ptrdiff_t firstUnused = block.UnitCount++;
    if (!block.FirstFreeUnit) return block.Units + firstUnused * allocator.UnitSize;
    return std::exchange(block.FirstFreeUnit, LoadUnaligned<void*>(block.FirstFreeUnit));
}

void DeallocateFixed(FixedAllocator& allocator, void* unit) {
    if (!unit) return;
    const auto address = reinterpret_cast<uintptr_t>(unit);
    for (FixedAllocatorBlock** link = &allocator.OldestBlock; *link; link = &(*link)->Next) {
        FixedAllocatorBlock& block = **link;
        if (address - reinterpret_cast<uintptr_t>(block.Units) >= BytesPerBlock(allocator)) continue;

        if (--block.UnitCount > 0) {
            StoreUnaligned(unit, std::exchange(block.FirstFreeUnit, unit));
        } else {
            FreeMemoryBlock(std::exchange(*link, block.Next));
        }
        return;
    }
    LogError(kOrigin, "Memory block 0x%I64x was not allocated by this allocator.", address);
}

void DeallocateAllFixed(FixedAllocator& allocator) {
    while (allocator.OldestBlock) FreeMemoryBlock(std::exchange(allocator.OldestBlock, allocator.OldestBlock->Next));
}

}  // namespace sinew
