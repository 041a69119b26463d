#include "sinew/playback/binding/spu_animation_binding.h"

#include <tuple>

#include "sinew/core/aggr_allocator.h"
#include "sinew/core/strings.h"
#include "sinew/mesh/model.h"
#include "sinew/playback/binding/binding_cache.h"
#include "sinew/playback/binding/retargeter.h"
#include "sinew/playback/playback_lock.h"
#include "sinew/skeleton/skeleton.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::Animation;
constexpr int32_t kBindingAlignment = 16;

/// The bone that a track of this name drives, or -1.
int32_t FindBoneForTrack(const SPUAnimationBindingID& id, const sinew_skeleton& skeleton, const char* trackName) {
    int32_t bone = -1;
    bool found = false;
    if (GetStringComparisonCallback() || (IsPlainWildcard(id.TrackPattern) && IsPlainWildcard(id.BonePattern))) {
        found = FindBoneByName(&skeleton, trackName, bone);
    } else if (Vector<char> captured(StringLength(trackName) + 1);
               trackName && WildCardMatch(trackName, id.TrackPattern, captured.data())) {
        found = FindBoneByRule(&skeleton, captured.data(), id.BonePattern, bone);
    }
    return found ? bone : -1;
}

SPUAnimationBinding* NewSPUAnimationBinding(const SPUAnimationBindingID& id) {
    if (!RequireNotNull(id.TrackGroup, kOrigin, "ID.TrackGroup") ||
        !RequireNotNull(id.OnModel, kOrigin, "ID.OnModel") ||
        !RequireNotNull(id.OnModel->Skeleton, kOrigin, "OnSkeleton")) {
        return nullptr;
    }
    const Array<StringPtr>& names = id.TrackGroup->TrackNames;

    AggrAllocator aggr;
    SetAggrAlignment(aggr, kBindingAlignment);
    SPUAnimationBinding* binding;
    AggrAllocOffsetArrayPtr(aggr, AggrAllocPtr(aggr, binding), &SPUAnimationBinding::TrackBoneCount,
                            &SPUAnimationBinding::TrackToBone, names.Count);
    if (!EndAggrAlloc(aggr)) return nullptr;
    *binding = {.ID = id, .TrackBoneCount = names.Count, .TrackToBone = binding->TrackToBone};

    for (int32_t i = 0; i < names.Count; ++i) {
        binding->TrackToBone[i] = FindBoneForTrack(id, *id.OnModel->Skeleton, names[i]);
    }
    if (id.FromModel != id.ToModel) {
        binding->Retargeter = AcquireRetargeter(id.FromModel, id.ToModel);
        if (!binding->Retargeter) LogWarning(kOrigin, "Out of memory for rebasing track group.");
    }
    return binding;
}

void FreeSPUAnimationBinding(SPUAnimationBinding* binding) {
    ReleaseRetargeter(binding->Retargeter);
    FreeMemoryBlock(binding);
}

// The most bindings that the cache keeps while some are idle. None at start, so that a binding goes with its last
// reference.
int32_t SPUCacheSize = 0;

/// Holds the lock for as long as the expression that it appears in.
struct LockedCache {
    PlaybackLock lock;

    BindingCache<SPUAnimationBinding>* operator->() const {
        static BindingCache<SPUAnimationBinding> cache(NewSPUAnimationBinding, FreeSPUAnimationBinding, SPUCacheSize);
        return &cache;
    }
};

}  // namespace

bool SPUAnimationBindingID::operator<(const SPUAnimationBindingID& other) const {
    const auto key = [](const SPUAnimationBindingID& id) {
        const auto address = [](const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); };
        return std::tuple(address(id.Animation), address(id.TrackGroup), address(id.OnModel), address(id.FromModel),
                          address(id.ToModel));
    };
    if (key(*this) != key(other)) return key(*this) < key(other);
    const int32_t byTrackPattern = StringDifference(TrackPattern, other.TrackPattern);
    return (byTrackPattern != 0 ? byTrackPattern : StringDifference(BonePattern, other.BonePattern)) < 0;
}

void InitSPUAnimationBindingID(SPUAnimationBindingID& id, const sinew_spu_animation& animation, int32_t trackGroupIndex,
                               const sinew_model* model) {
    id = {.Animation = &animation, .OnModel = model};
    if (!RequireIndex(trackGroupIndex, animation.TrackGroups.Count, kOrigin, "TrackGroupIndex")) return;
    const sinew_spu_track_group* group = animation.TrackGroups[trackGroupIndex];
    id.TrackGroup = group;
    if (group) {
        id.TransformTracks = group->TransformTracks;
        id.CurveBytes = group->CurveBytes;
    }
}

SPUAnimationBinding* LookUpSPUAnimationBinding(const SPUAnimationBindingID& id) {
    return LockedCache()->LookUp(id);
}

SPUAnimationBinding* AddSPUAnimationBindingReference(SPUAnimationBinding* binding) {
    return LockedCache()->AddReference(binding);
}

void RemoveSPUAnimationBindingReference(SPUAnimationBinding* binding) {
    LockedCache()->RemoveReference(binding);
}

int32_t GetSPUAnimationBindingCacheSize() {
    const LockedCache locked;
    return SPUCacheSize;
}

void SetSPUAnimationBindingCacheSize(int32_t size) {
    const LockedCache locked;
    SPUCacheSize = size;
}

void FlushAllIdleSPUAnimationBindings() {
    LockedCache()->FlushIdle();
}

BindingCacheCounters ReadSPUAnimationBindingCounters() {
    return LockedCache()->Counters();
}

}  // namespace sinew
