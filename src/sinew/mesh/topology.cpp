#include "sinew/mesh/topology.h"

#include <utility>

#include "sinew/core/log.h"

namespace sinew {
namespace {

/// Calls `use` with a value of the unsigned type that is so many bytes wide.
template <class Use>
void WithIndexType(int32_t bytesPerIndex, const char* name, Use use) {
    switch (bytesPerIndex) {
    case 1: return use(uint8_t{});
    case 2: return use(uint16_t{});
    case 4: return use(uint32_t{});
    default: LogError(LogOrigin::Mesh, "Illegal value for %s (%d)", name, bytesPerIndex);
    }
}

template <class Index>
void SwapInEachTriangle(const Array<Index>& values, int first, int second) {
    for (int32_t start = 0; start < values.Count - 2; start += 3)
        std::swap(values[start + first], values[start + second]);
}

}  // namespace

void ConvertIndices(int32_t indexCount, int32_t fromBytesPerIndex, const void* fromIndices, int32_t toBytesPerIndex,
                    void* toIndices) {
    WithIndexType(fromBytesPerIndex, "FromBytesPerIndex", [&]<class From>(From) {
        WithIndexType(toBytesPerIndex, "ToBytesPerIndex", [&]<class To>(To) {
            for (int32_t i = 0; i < indexCount; ++i) {
                const From index = LoadUnaligned<From>(OffsetBytes(fromIndices, i * sizeof(From)));
                StoreUnaligned(OffsetBytes(toIndices, i * sizeof(To)), static_cast<To>(index));
            }
        });
    });
}

void RemapTopologyMaterials(sinew_tri_topology& topology, int32_t remapCount, const int32_t* remapTable) {
    for (sinew_tri_material_group& group : topology.Groups) {
        if (group.MaterialIndex >= 0 && group.MaterialIndex < remapCount) {
            group.MaterialIndex = remapTable[group.MaterialIndex];
        } else {
            LogWarning(LogOrigin::Mesh, "tri_topology material group had out-of-range index %d during remapping",
                       group.MaterialIndex);
        }
    }
}

void InvertTriTopologyWinding(sinew_tri_topology& topology) {
    SwapInEachTriangle(topology.Indices, 0, 2);
    SwapInEachTriangle(topology.Indices16, 0, 2);
    // With its first and last corners exchanged, a triangle's first two sides have changed places.
    const Array<int32_t>& neighbors = topology.SideToNeighborMap;
    SwapInEachTriangle(neighbors, 0, 1);
    for (int32_t side = 0; side < neighbors.Count / 3 * 3; ++side) ExchangeSides0And1(neighbors[side]);
}

int32_t ExchangeSides0And1(int32_t& sideCode) {
    constexpr int32_t kSideBits = 3;
    if ((sideCode & kSideBits) < 2) sideCode ^= 1;
    return sideCode & kSideBits;
}

}  // namespace sinew
