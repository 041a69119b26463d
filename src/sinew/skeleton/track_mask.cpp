#include "sinew/skeleton/track_mask.h"

#include <algorithm>

#include "sinew/core/strings.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::TrackMask;

/// Measures and lays out either kind of mask.
template <class Mask, class Item>
struct MaskLayout {
    Array<Item> Mask::*items;

    size_t Size(int32_t count) const {
        AggrAllocator aggr;
        Mask* mask;
        AggrAllocOffsetArrayPtr(aggr, AggrAllocPtr(aggr, mask), items, count);
        return EndAggregateSize_(aggr);
    }

    Mask* Place(float defaultWeight, Item defaultItem, int32_t count, void* memory) const {
        if (!Require(count > 0, kOrigin, "BoneCount > 0") || !RequireNotNull(memory, kOrigin, "Memory")) return nullptr;
        AggrAllocator aggr;
        Mask* mask;
        AggrAllocOffsetArrayPtr(aggr, AggrAllocPtr(aggr, mask), items, count);
        if (!EndAggrPlacement(aggr, memory)) return nullptr;
        mask->DefaultWeight = defaultWeight;
        std::fill_n((mask->*items).begin(), count, defaultItem);
        return mask;
    }

    void* AllocateRoom(int32_t count) const { return count > 0 ? Allocate(Size(count)) : nullptr; }
};

constexpr MaskLayout<sinew_track_mask, float> kBound{&sinew_track_mask::BoneWeights};
constexpr MaskLayout<sinew_unbound_track_mask, sinew_unbound_weight> kUnbound{&sinew_unbound_track_mask::Weights};

}  // namespace

size_t GetResultingTrackMaskSize(int32_t boneCount) {
    return kBound.Size(boneCount);
}

sinew_track_mask* NewTrackMaskInPlace(float defaultWeight, int32_t boneCount, void* memory) {
    return kBound.Place(defaultWeight, defaultWeight, boneCount, memory);
}

sinew_track_mask* NewTrackMask(float defaultWeight, int32_t boneCount) {
    return NewTrackMaskInPlace(defaultWeight, boneCount, kBound.AllocateRoom(boneCount));
}

sinew_track_mask* CopyTrackMask(const sinew_track_mask& mask) {
    sinew_track_mask* copy = NewTrackMask(mask.DefaultWeight, mask.BoneWeights.Count);
    if (copy) {
        std::copy(mask.BoneWeights.begin(), mask.BoneWeights.end(), copy->BoneWeights.begin());
    } else {
        LogError(kOrigin, "Unable to create new track mask for copying");
    }
    return copy;
}

void FreeTrackMask(sinew_track_mask* mask) {
    FreeMemoryBlock(mask);
}

void SetTrackMaskBoneWeight(sinew_track_mask& mask, int32_t boneIndex, float weight) {
    if (boneIndex >= 0 && boneIndex < mask.BoneWeights.Count) {
        mask.BoneWeights[boneIndex] = weight;
    } else {
        LogError(kOrigin, "BoneIndex %d is out-of-bounds (only %d bones in this track mask)", boneIndex,
                 mask.BoneWeights.Count);
    }
}

void InvertTrackMask(sinew_track_mask& mask) {
    for (float& weight : mask.BoneWeights) weight = 1 - weight;
}

void SetTrackMaskChainWeight(sinew_track_mask& mask, const sinew_skeleton& skeleton, int32_t boneIndex, float weight) {
    if (boneIndex == kNoParentBone || !RequireIndex(boneIndex, skeleton.Bones.Count, kOrigin, "BoneIndex")) return;
    for (int32_t bone = boneIndex; bone != kNoParentBone; bone = skeleton.Bones[bone].ParentIndex) {
        SetTrackMaskBoneWeight(mask, bone, weight);
    }
}

void SetTrackMaskSubtreeWeight(sinew_track_mask& mask, const sinew_skeleton& skeleton, int32_t boneIndex,
                               float weight) {
    SetTrackMaskBoneWeight(mask, boneIndex, weight);
    if (boneIndex < 0) return;
    for (int32_t bone = skeleton.Bones.Count - 1; bone > boneIndex; --bone) {
        int32_t ancestor = bone;
        while (ancestor > boneIndex) ancestor = skeleton.Bones[ancestor].ParentIndex;
        if (ancestor == boneIndex) SetTrackMaskBoneWeight(mask, bone, weight);
    }
}

size_t GetResultingUnboundTrackMaskSize(int32_t boneCount) {
    return kUnbound.Size(boneCount);
}

sinew_unbound_track_mask* NewUnboundTrackMaskInPlace(float defaultWeight, int32_t boneCount, void* memory) {
    return kUnbound.Place(defaultWeight, {nullptr, defaultWeight}, boneCount, memory);
}

sinew_unbound_track_mask* NewUnboundTrackMask(float defaultWeight, int32_t boneCount) {
    return NewUnboundTrackMaskInPlace(defaultWeight, boneCount, kUnbound.AllocateRoom(boneCount));
}

int32_t FindUnboundMaskIndex(const sinew_unbound_track_mask& unboundMask, const char* name) {
    if (!RequireNotNull(name, kOrigin, "Name")) return -1;
    for (int32_t index = 0; index < unboundMask.Weights.Count; ++index) {
        const char* entryName = unboundMask.Weights[index].Name;
        if (entryName && StringsAreEqualOrCallback(entryName, name)) return index;
    }
    return -1;
}

}  // namespace sinew
