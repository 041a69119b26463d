#include "sinew/playback/binding/animation_binding.h"

#include <tuple>

#include "sinew/core/strings.h"
#include "sinew/playback/binding/binding_cache.h"
#include "sinew/playback/binding/track_matching.h"
#include "sinew/playback/playback_lock.h"

namespace sinew {
namespace {

// The most bindings that the cache keeps while some are idle. None at start, so that a binding goes with its last
// reference.
int32_t CacheSize = 0;

/// Holds the lock for as long as the expression that it appears in.
struct LockedCache {
    PlaybackLock lock;

    BindingCache<AnimationBinding>* operator->() const {
        static BindingCache<AnimationBinding> cache(NewAnimationBinding, FreeAnimationBinding, CacheSize);
        return &cache;
    }
};

AnimationBinding* IfOf(const sinew_animation* animation, AnimationBinding* binding) {
    return binding && binding->ID.Animation == animation ? binding : nullptr;
}

void FreeOrReport(AnimationBinding& binding, const char* operation) {
    const LockedCache cache;
    if (binding.ReferenceCount == 0) return cache->Free(binding);
    LogError(LogOrigin::Animation, "%s() tried to flush an animation still in use (%s)", operation,
             binding.ID.Animation->Name);
}

}  // namespace

bool AnimationBindingID::operator<(const AnimationBindingID& other) const {
    const auto key = [](const AnimationBindingID& id) {
        const auto address = [](const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); };
        return std::tuple(address(id.Animation), id.SourceTrackGroupIndex, address(id.OnModel), address(id.FromModel),
                          address(id.ToModel));
    };
    if (key(*this) != key(other)) return key(*this) < key(other);
    const int32_t byTrackPattern = StringDifference(TrackPattern, other.TrackPattern);
    return (byTrackPattern != 0 ? byTrackPattern : StringDifference(BonePattern, other.BonePattern)) < 0;
}

AnimationBinding* LookUpAnimationBinding(const AnimationBindingID& id) {
    return LockedCache()->LookUp(id);
}

AnimationBinding* AddAnimationBindingReference(AnimationBinding* binding) {
    return LockedCache()->AddReference(binding);
}

void RemoveAnimationBindingReference(AnimationBinding* binding) {
    LockedCache()->RemoveReference(binding);
}

int32_t GetAnimationBindingCacheSize() {
    const LockedCache locked;
    return CacheSize;
}

void SetAnimationBindingCacheSize(int32_t size) {
    const LockedCache locked;
    CacheSize = size;
}

void FlushAllIdleAnimationBindings() {
    LockedCache()->FlushIdle();
}

void FlushAllBindingsForAnimation(const sinew_animation* animation) {
    PlaybackLock lock;
    for (AnimationBinding *binding = FirstBindingOfAnimation(animation), *next; binding; binding = next) {
        next = NextBindingOfAnimation(animation, binding);
        FreeOrReport(*binding, "FlushAllBindingsForAnimation");
    }
}

void FlushAnimationBinding(AnimationBinding* binding) {
    if (binding) FreeOrReport(*binding, "FlushAnimationBinding");
}

void RebindAnimationPointer(AnimationBinding& binding, const sinew_animation* newAnimation) {
    const LockedCache cache;
    AnimationBindingID id = binding.ID;
    id.Animation = newAnimation;
    if (!RequireNotNull(newAnimation, LogOrigin::Animation, "NewAnimationPointer") || !AnimationBindingIDIsValid(id))
        return;
    cache->ChangeID(binding, id);
    RefreshTrackBindings(binding);
}

void RebindAllAnimationPointers(const sinew_animation* oldAnimation, const sinew_animation* newAnimation) {
    PlaybackLock lock;
    Vector<AnimationBinding*> bindings;
    for (auto* binding = FirstBindingOfAnimation(oldAnimation); binding;
         binding = NextBindingOfAnimation(oldAnimation, binding))
        bindings.push_back(binding);
    for (AnimationBinding* binding : bindings) RebindAnimationPointer(*binding, newAnimation);
}

AnimationBinding* FirstAnimationBinding() {
    return LockedCache()->First();
}

AnimationBinding* NextAnimationBinding(const AnimationBinding* binding) {
    return binding ? LockedCache()->Next(*binding) : nullptr;
}

AnimationBinding* FirstBindingOfAnimation(const sinew_animation* animation) {
    return IfOf(animation, LockedCache()->FirstFrom({.Animation = animation, .SourceTrackGroupIndex = -1}));
}

AnimationBinding* NextBindingOfAnimation(const sinew_animation* animation, const AnimationBinding* binding) {
    return IfOf(animation, NextAnimationBinding(binding));
}

AnimationBinding* FirstIdleAnimationBinding() {
    return LockedCache()->OldestIdle();
}

AnimationBinding* NextIdleAnimationBinding(const AnimationBinding* binding) {
    return binding ? binding->Newer : nullptr;
}

bool AnimationHasBindingsInUse(const sinew_animation* animation) {
    PlaybackLock lock;
    const AnimationBinding* binding = FirstBindingOfAnimation(animation);
    while (binding && binding->ReferenceCount == 0) binding = NextBindingOfAnimation(animation, binding);
    return binding != nullptr;
}

BindingCacheCounters ReadAnimationBindingCounters() {
    return LockedCache()->Counters();
}

}  // namespace sinew
