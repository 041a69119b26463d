#include "sinew/mesh/builder/triangle_adjacency.h"

#include <algorithm>
#include <utility>

#include "sinew/mesh/builder/growing_array.h"
#include "sinew/mesh/topology.h"

namespace sinew {

bool BuildSideToNeighborMap(std::span<const int32_t> cornerPositions, int32_t* sideToNeighborMap) {
    struct Side {
        int32_t low, high;
        int32_t firstCorner;

        auto operator<=>(const Side&) const = default;
    };
    GrowingArray<Side> sides;
    if (!sides.Reserve(cornerPositions.size())) return false;
    for (int32_t corner = 0; corner < std::ssize(cornerPositions); ++corner) {
        const int32_t next = corner % 3 == 2 ? corner - 2 : corner + 1;
        const auto [low, high] = std::minmax(cornerPositions[corner], cornerPositions[next]);
        (void)sides.PushBack({low, high, corner});
    }
    std::sort(sides.begin(), sides.end());

    size_t firstOfEdge = 0;
    for (size_t i = 0; i < sides.size(); ++i) {
        const bool lastOfEdge =
            i + 1 == sides.size() || (sides[i + 1].low != sides[i].low || sides[i + 1].high != sides[i].high);
        const int32_t neighbor = sides[lastOfEdge ? firstOfEdge : i + 1].firstCorner;
        sideToNeighborMap[sides[i].firstCorner] = SideCode(neighbor / 3, neighbor % 3);
        if (lastOfEdge) firstOfEdge = i + 1;
    }
    return true;
}

}  // namespace sinew
