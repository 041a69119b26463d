#pragma once

/// An animation binding maps one track group onto the bones of one model. Making it means matching a name for every
/// bone, so bindings are shared through a reference-counted cache, which any thread may use. The cache knows animations
/// and models by their addresses: with a cache size above the default 0, flush before freeing either.

#include <cstdint>

#include "sinew/playback/binding/binding_cache_counters.h"
#include "sinew/playback/sampling/track_sampling.h"

namespace sinew {

struct Retargeter;
struct sinew_model;

/// Everything that is pointed to must outlive the binding.
struct AnimationBindingID {
    const sinew_animation* Animation = nullptr;
    int32_t SourceTrackGroupIndex = 0;

    /// A track drives the bone from whose name the wild cards capture the same text.
    const char* TrackPattern = "*";
    const char* BonePattern = "*";

    const sinew_model* OnModel = nullptr;

    /// When these differ, the animation is retargeted from one to the other.
    const sinew_model* FromModel = nullptr;
    const sinew_model* ToModel = nullptr;

    bool operator<(const AnimationBindingID& other) const;
};

struct AnimationBinding {
    AnimationBindingID ID;
    sinew::Retargeter* Retargeter = nullptr;
    Array<TrackBinding> TrackBindings = {};  // One for each bone.
    uint32_t TrackGeneration = 0;            // Counts the times that the tracks have been bound afresh.

    int32_t ReferenceCount = 0;
    AnimationBinding* Older = nullptr;
    AnimationBinding* Newer = nullptr;

    sinew_track_group& TrackGroup() const { return *ID.Animation->TrackGroups[ID.SourceTrackGroupIndex]; }
};

/// Gives a reference, or null when the ID is bad or memory runs out. A track that is not sound is logged and left out.
AnimationBinding* LookUpAnimationBinding(const AnimationBindingID& id);
AnimationBinding* AddAnimationBindingReference(AnimationBinding* binding);
void RemoveAnimationBindingReference(AnimationBinding* binding);

/// Idle bindings are kept only while there are no more than this in all. A new limit applies from the next release.
int32_t GetAnimationBindingCacheSize();
void SetAnimationBindingCacheSize(int32_t size);

/// The last two report a binding that is still in use, and leave it.
void FlushAllIdleAnimationBindings();
void FlushAllBindingsForAnimation(const sinew_animation* animation);
void FlushAnimationBinding(AnimationBinding* binding);

/// For an animation that has been loaded again, with the same tracks, at another address.
void RebindAnimationPointer(AnimationBinding& binding, const sinew_animation* newAnimation);
void RebindAllAnimationPointers(const sinew_animation* oldAnimation, const sinew_animation* newAnimation);

// Each walk ends with null.
AnimationBinding* FirstAnimationBinding();
AnimationBinding* NextAnimationBinding(const AnimationBinding* binding);
AnimationBinding* FirstBindingOfAnimation(const sinew_animation* animation);
AnimationBinding* NextBindingOfAnimation(const sinew_animation* animation, const AnimationBinding* binding);
AnimationBinding* FirstIdleAnimationBinding();
AnimationBinding* NextIdleAnimationBinding(const AnimationBinding* binding);

bool AnimationHasBindingsInUse(const sinew_animation* animation);
BindingCacheCounters ReadAnimationBindingCounters();

/// How far bone 0 moves and turns (an axis times an angle) from its track's first control to its last.
void GetAnimationBindingLoopDeltas(const AnimationBinding* binding, float* totalPositionDelta,
                                   float* totalOrientationDelta);

}  // namespace sinew
