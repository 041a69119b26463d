#include "sinew/core/aggr_allocator.h"

#include <cstring>
#include <numeric>
#include <span>

#include "sinew/core/memory_arena.h"
#include "sinew/core/memory_ops.h"

namespace sinew {
namespace {

constexpr size_t kLargestPlan = size_t{1} << 46;

size_t RoundTotal(AggrAllocator& aggr) {
    aggr.BlockAlignment = std::lcm(aggr.BlockAlignment, aggr.AllocationAlignment);
    aggr.TotalSize = AlignUp(aggr.TotalSize, aggr.BlockAlignment);
    return aggr.TotalSize;
}

void Link(const AggrAllocEntry& entry, uint8_t* block) {
    void* target = entry.PointerVariable ? entry.PointerVariable : block + entry.PointerOffset;
    const bool empty = entry.Count == 0;
    if (entry.WriteOffsetOnly) {
        StoreUnaligned<size_t>(target, empty ? 0 : entry.Offset);
    } else {
        StoreUnaligned<void*>(target, empty ? nullptr : block + entry.Offset);
    }
    if (entry.Count != AggrAllocEntry::kNoCount) StoreUnaligned(block + entry.CountOffset, entry.Count);
}

}  // namespace

void InitializeAggrAlloc(AggrAllocator& aggr) {
    aggr = {};
}

void SetAggrAlignment(AggrAllocator& aggr, int32_t alignment) {
    if (Require(alignment > 0, LogOrigin::Memory, "Alignment > 0")) {
        aggr.AllocationAlignment = static_cast<size_t>(alignment);
    }
}

void SetAggrClearToZero(AggrAllocator& aggr) {
    aggr.ClearToZero = true;
}

size_t RecordAggrPiece(AggrAllocator& aggr, AggrAllocEntry target, size_t count, size_t unitSize, size_t alignment) {
    if (!Require(aggr.EntryCount < AggrAllocator::kMaxEntries, LogOrigin::Memory, "EntryCount < kMaxEntries") ||
        !Require(unitSize == 0 || count <= kLargestPlan / unitSize, LogOrigin::Memory, "Size <= kLargestPlan")) {
        aggr.Overflowed = true;
        return 0;
    }

    alignment = std::lcm(alignment, aggr.AllocationAlignment);
    aggr.BlockAlignment = std::lcm(aggr.BlockAlignment, alignment);
    target.Offset = AlignUp(aggr.TotalSize, alignment);
    aggr.TotalSize = target.Offset + count * unitSize;
    aggr.Entries[aggr.EntryCount++] = target;
    return target.Offset;
}

void* EndAggrAlloc(AggrAllocator& aggr, SourceLocation where) {
    const size_t size = RoundTotal(aggr);
    return EndAggrPlacement(aggr, aggr.Overflowed ? nullptr : Allocate(size, aggr.BlockAlignment, where));
}

void* EndAggrPlacement(AggrAllocator& aggr, void* memory) {
    const std::span entries(aggr.Entries, static_cast<size_t>(aggr.EntryCount));
    if (!memory || aggr.Overflowed) {
        for (const AggrAllocEntry& entry : entries) {
            if (entry.PointerVariable) StoreUnaligned<void*>(entry.PointerVariable, nullptr);
        }
        return nullptr;
    }

    if (aggr.ClearToZero) std::memset(memory, 0, aggr.TotalSize);
    for (const AggrAllocEntry& entry : entries) Link(entry, static_cast<uint8_t*>(memory));
    return memory;
}

void* EndAggrToArena(AggrAllocator& aggr, sinew_memory_arena* arena) {
    const auto size = static_cast<ptrdiff_t>(RoundTotal(aggr));
    const auto needed = static_cast<int32_t>(aggr.BlockAlignment);
    const int32_t usual = GetArenaAlignment(arena);
    if (aggr.Overflowed || !Require(needed > usual || usual % needed == 0, LogOrigin::Memory,
                                    "(GetArenaAlignment(Arena) % Allocator->AllocationAlignment) == 0")) {
        return nullptr;
    }

    if (needed > usual) SetArenaAlignment(arena, needed);
    void* memory = MemoryArenaPush(arena, size);
    SetArenaAlignment(arena, usual);
    return EndAggrPlacement(aggr, memory);
}

size_t EndAggregateSize_(AggrAllocator& aggr) {
    const size_t size = aggr.Overflowed ? 0 : RoundTotal(aggr);
    // Everything goes to zero, the alignments too: a plan that was only measured is done with.
    aggr = {};
    aggr.AllocationAlignment = aggr.BlockAlignment = 0;
    return size;
}

}  // namespace sinew
