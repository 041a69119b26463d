#pragma once

#include <cstdint>
#include <span>

namespace sinew {

/// For each side of each triangle, writes the code of the next side that joins the same two positions, in a cycle;
/// a side without a partner gets its own code. Both arrays hold three entries for each triangle. False, writing
/// nothing, when there is no memory to sort the sides in.
bool BuildSideToNeighborMap(std::span<const int32_t> cornerPositions, int32_t* sideToNeighborMap);

}  // namespace sinew
