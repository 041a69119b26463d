#pragma once

namespace platform {

/// Gives back to the system the pages of the heap that hold only freed memory. The allocator keeps such pages for the
/// next allocations, and after a large load freed in a different order from its making most of them are stranded
/// between blocks still in use. Takes a few milliseconds; call it when a big load has just finished, not every frame.
void ReturnFreeMemory();

}  // namespace platform
