#pragma once

/// Binds the track groups of SPU animations to model skeletons: each track finds the bone it drives. Bindings are
/// shared through a cache of their own, which works as the animation-binding cache does: by ID, counted references,
/// and a limit on the idle ones that are kept.

#include <cstdint>

#include "sinew/playback/binding/binding_cache_counters.h"
#include "sinew/playback/spu_animation.h"

namespace sinew {

struct Retargeter;
struct sinew_model;

/// Everything that is pointed to must outlive the binding.
struct SPUAnimationBindingID {
    const sinew_spu_animation* Animation = nullptr;
    const sinew_spu_track_group* TrackGroup = nullptr;
    const sinew_model* OnModel = nullptr;

    /// When these differ, the animation is retargeted from one to the other.
    const sinew_model* FromModel = nullptr;
    const sinew_model* ToModel = nullptr;

    /// A track drives the bone whose name the wild cards capture the same text from.
    const char* TrackPattern = "*";
    const char* BonePattern = "*";

    Array<sinew_spu_transform_track> TransformTracks = {};
    Array<uint8_t> CurveBytes = {};

    bool operator<(const SPUAnimationBindingID& other) const;
};

struct SPUAnimationBinding {
    SPUAnimationBindingID ID;
    sinew::Retargeter* Retargeter = nullptr;
    int32_t TrackBoneCount = 0;
    int32_t* TrackToBone = nullptr;  // For each of the track group's names: the bone it drives, or -1.

    int32_t ReferenceCount = 0;
    SPUAnimationBinding* Older = nullptr;
    SPUAnimationBinding* Newer = nullptr;
};

/// For the track group at that index, on that model, without retargeting; a bad index leaves no track group.
void InitSPUAnimationBindingID(SPUAnimationBindingID& id, const sinew_spu_animation& animation, int32_t trackGroupIndex,
                               const sinew_model* model);

/// Gives a reference, or null when the ID is bad or memory runs out.
SPUAnimationBinding* LookUpSPUAnimationBinding(const SPUAnimationBindingID& id);
SPUAnimationBinding* AddSPUAnimationBindingReference(SPUAnimationBinding* binding);
void RemoveSPUAnimationBindingReference(SPUAnimationBinding* binding);

/// Idle bindings are kept only while there are no more than this in all. A new limit applies from the next release.
int32_t GetSPUAnimationBindingCacheSize();
void SetSPUAnimationBindingCacheSize(int32_t size);
void FlushAllIdleSPUAnimationBindings();

BindingCacheCounters ReadSPUAnimationBindingCounters();

}  // namespace sinew
