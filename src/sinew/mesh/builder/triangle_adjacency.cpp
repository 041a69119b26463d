#include "sinew/mesh/builder/triangle_adjacency.h"

#include <algorithm>
#include <utility>

#include "sinew/core/memory.h"
#include "sinew/mesh/topology.h"

namespace sinew {

void BuildSideToNeighborMap(std::span<const int32_t> cornerPositions, int32_t* sideToNeighborMap) {
    struct Side {
        std::pair<int32_t, int32_t> ends;
        int32_t firstCorner;

        auto operator<=>(const Side&) const = default;
    };
    Vector<Side> sides;
    sides.reserve(cornerPositions.size());
    for (int32_t corner = 0; corner < std::ssize(cornerPositions); ++corner) {
        const int32_t next = corner % 3 == 2 ? corner - 2 : corner + 1;
        sides.push_back({std::minmax(cornerPositions[corner], cornerPositions[next]), corner});
    }
    std::sort(sides.begin(), sides.end());

    size_t firstOfEdge = 0;
    for (size_t i = 0; i < sides.size(); ++i) {
        const bool lastOfEdge = i + 1 == sides.size() || sides[i + 1].ends != sides[i].ends;
        const int32_t neighbor = sides[lastOfEdge ? firstOfEdge : i + 1].firstCorner;
        sideToNeighborMap[sides[i].firstCorner] = SideCode(neighbor / 3, neighbor % 3);
        if (lastOfEdge) firstOfEdge = i + 1;
    }
}

}  // namespace sinew
