#include "sinew/core/stack_allocator.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "sinew/core/aggr_allocator.h"

namespace sinew {

struct StackBlock {
    uint8_t* Units;
    int32_t FirstIndex;
    StackBlock* PreviousBlock;
};

namespace {

bool RequirePositive(int32_t value, const char* name) {
    if (value <= 0) LogError(LogOrigin::StackAllocator, "%s is not allowed be <= 0", name);
    return value > 0;
}

size_t BytesOf(const StackAllocator& stack, int32_t unitCount) {
    return static_cast<size_t>(unitCount) * static_cast<size_t>(stack.UnitSize);
}

bool PushBlock(StackAllocator& stack) {
    const int32_t slot = stack.TotalUsedUnitCount / stack.UnitsPerBlock;
    if (stack.BlockDirectory && slot == stack.MaxActiveBlocks) return false;

    AggrAllocator aggr;
    StackBlock* block;
    const auto owner = AggrAllocPtr(aggr, block);
    AggrAllocOffsetPtr(aggr, owner, &StackBlock::Units, BytesOf(stack, stack.UnitsPerBlock));
    if (!EndAggrAlloc(aggr)) return false;

    block->FirstIndex = stack.TotalUsedUnitCount;
    block->PreviousBlock = std::exchange(stack.LastBlock, block);
    if (stack.BlockDirectory) stack.BlockDirectory[slot] = block;
    return true;
}

void ClearStack(StackAllocator& stack) {
    StackCleanUp(stack);
    stack.UnitSize = stack.UnitsPerBlock = stack.MaxActiveBlocks = 0;
}

}  // namespace

StackAllocator::~StackAllocator() {
    StackCleanUp(*this);
}

bool InitializeUnboundedStack(StackAllocator& stack, int32_t unitSize, int32_t unitsPerBlock) {
    if (!RequirePositive(unitSize, "UnitSize") || !RequirePositive(unitsPerBlock, "UnitsPerBlock")) return false;
    StackCleanUp(stack);
    stack.UnitSize = unitSize;
    stack.UnitsPerBlock = unitsPerBlock;
    stack.MaxActiveBlocks = -1;
    return true;
}

bool InitializeStack(StackAllocator& stack, int32_t unitSize, int32_t unitsPerBlock, int32_t maxUnits) {
    // Cleared first, so that a stack that fails here takes no unit at all.
    ClearStack(stack);
    if (!RequirePositive(unitSize, "UnitSize") || !RequirePositive(unitsPerBlock, "UnitsPerBlock")) return false;
    if (maxUnits < 0) {
        LogError(LogOrigin::StackAllocator, "%s is not allowed be < 0", "MaxUnits");
        return false;
    }
    const int32_t maxActiveBlocks = maxUnits / unitsPerBlock + (maxUnits % unitsPerBlock != 0);
    stack.BlockDirectory = AllocateArray<StackBlock*>(static_cast<size_t>(maxActiveBlocks));
    if (!stack.BlockDirectory) return false;
    std::fill_n(stack.BlockDirectory, maxActiveBlocks, nullptr);
    stack.UnitSize = unitSize;
    stack.UnitsPerBlock = unitsPerBlock;
    stack.MaxActiveBlocks = maxActiveBlocks;
    return true;
}

void StackCleanUp(StackAllocator& stack) {
    PopStackUnits(stack, stack.TotalUsedUnitCount);
    FreeMemoryBlock(std::exchange(stack.BlockDirectory, nullptr));
}

void* NewStackUnit(StackAllocator& stack, int32_t* index) {
    if (index) *index = -1;
    if (stack.UnitsPerBlock == 0) return nullptr;
    if (stack.TotalUsedUnitCount % stack.UnitsPerBlock == 0 && !PushBlock(stack)) return nullptr;
    if (index) *index = stack.TotalUsedUnitCount;
    return GetStackUnit(stack, stack.TotalUsedUnitCount++);
}

bool MultipleNewStackUnits(StackAllocator& stack, int32_t count, int32_t* firstIndex, const void* initialValue) {
    for (int32_t i = 0; i < count; ++i) {
        void* unit = NewStackUnit(stack, i == 0 ? firstIndex : nullptr);
        if (!unit) return false;
        if (initialValue) std::memcpy(unit, initialValue, BytesOf(stack, 1));
    }
    return count > 0;
}

void* GetStackUnit(const StackAllocator& stack, int32_t index) {
    const StackBlock* block =
        stack.BlockDirectory ? stack.BlockDirectory[index / stack.UnitsPerBlock] : stack.LastBlock;
    while (block->FirstIndex > index) block = block->PreviousBlock;
    return block->Units + BytesOf(stack, index - block->FirstIndex);
}

void PopStackUnits(StackAllocator& stack, int32_t count) {
    stack.TotalUsedUnitCount -= std::clamp(count, 0, stack.TotalUsedUnitCount);
    while (stack.LastBlock && stack.LastBlock->FirstIndex >= stack.TotalUsedUnitCount) {
        FreeMemoryBlock(std::exchange(stack.LastBlock, stack.LastBlock->PreviousBlock));
    }
}

void CopyStackToArray(const StackAllocator& stack, void* destination) {
    int32_t end = stack.TotalUsedUnitCount;
    for (const StackBlock* block = stack.LastBlock; block; block = block->PreviousBlock) {
        std::memcpy(static_cast<uint8_t*>(destination) + BytesOf(stack, block->FirstIndex), block->Units,
                    BytesOf(stack, end - block->FirstIndex));
        end = block->FirstIndex;
    }
}

}  // namespace sinew
