#pragma once

/// The allocator that serves until SetAllocator names another. It keeps its live blocks in a list, so that they can be
/// walked and leaks reported; the walk and the check mean nothing while another pair is installed. Thread-safe.

#include <cstddef>
#include <cstdint>

#include "sinew/core/log.h"

namespace sinew {

/// Lies directly before every block.
struct sinew_allocation_header {
    uint32_t Magic;
    int32_t SourceLine;
    size_t RequestedSize;
    void* RawBlock;
    const char* SourceFileName;
    sinew_allocation_header* Older;
    sinew_allocation_header* Newer;
};

struct sinew_allocation_information {
    void* Memory;
    size_t RequestedSize;
    size_t ActualSize;
    const char* SourceFileName;
    int32_t SourceLine;
};

void* DefaultAllocate(const char* file, int32_t line, size_t alignment, size_t size);
void DefaultDeallocate(const char* file, int32_t line, void* memory);

/// The walk runs from the newest block to the oldest. Hold the spin lock over it if other threads allocate.
sinew_allocation_header* AllocationsBegin();
sinew_allocation_header* NextAllocation(const sinew_allocation_header* header);
sinew_allocation_header* AllocationsEnd();
void GetAllocationInformation(sinew_allocation_header* header, sinew_allocation_information& information);

/// The header of a block that this allocator handed out.
sinew_allocation_header* GetAllocationHeader(void* memory);

/// The two steps between a header and the block that follows it, whoever made them.
void* GetBlockFromHeader(sinew_allocation_header* header);
sinew_allocation_header* GetHeaderFromBlock(void* block);

/// Overwrites whole words with a pattern that stands out in a debugger.
void FillFreedBlock(size_t size, void* block);

void AcquireMemorySpinlock();
void ReleaseMemorySpinlock();

/// Ending the check warns of each block allocated since it began and still live, and is true when there is none.
void* BeginAllocationCheck(SourceLocation where = SourceLocation::current());
bool EndAllocationCheck(void* checkBlock);

}  // namespace sinew
