#pragma once

/// A growable array of equal-sized units, kept in blocks so that growing never moves one. Units are not cleared.
/// The stack owns its blocks and frees them when it goes.

#include <cstdint>

namespace sinew {

struct StackBlock;

struct StackAllocator {
    StackAllocator() = default;
    ~StackAllocator();
    StackAllocator(const StackAllocator&) = delete;
    StackAllocator& operator=(const StackAllocator&) = delete;

    int32_t UnitSize = 0;
    int32_t UnitsPerBlock = 0;
    int32_t TotalUsedUnitCount = 0;
    StackBlock* LastBlock = nullptr;  // The only one that can be partly filled. None is ever empty.
    StackBlock** BlockDirectory = nullptr;
    int32_t MaxActiveBlocks = 0;  // The directory's capacity; -1 without one.
};

/// Without a directory, indexing walks back from the newest block.
bool InitializeUnboundedStack(StackAllocator& stack, int32_t unitSize, int32_t unitsPerBlock);

/// With one it takes constant time, and pushes fail once the blocks that maxUnits needs are full. A stack that fails
/// to be set up is left empty and takes no unit.
bool InitializeStack(StackAllocator& stack, int32_t unitSize, int32_t unitsPerBlock, int32_t maxUnits);

/// Frees everything. The sizes stay, so the stack can be used again, without a directory.
void StackCleanUp(StackAllocator& stack);

inline int32_t GetStackUnitCount(const StackAllocator& stack) {
    return stack.TotalUsedUnitCount;
}

/// Failure gives null and an index of -1.
void* NewStackUnit(StackAllocator& stack, int32_t* index = nullptr);

/// The units pushed before a failure stay.
bool MultipleNewStackUnits(StackAllocator& stack, int32_t count, int32_t* firstIndex, const void* initialValue);

/// The index is not checked.
void* GetStackUnit(const StackAllocator& stack, int32_t index);

void PopStackUnits(StackAllocator& stack, int32_t count);
void CopyStackToArray(const StackAllocator& stack, void* destination);

}  // namespace sinew
