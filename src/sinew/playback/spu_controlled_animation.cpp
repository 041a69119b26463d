#include "sinew/playback/spu_controlled_animation.h"

#include "sinew/core/aggr_allocator.h"
#include "sinew/mesh/model.h"
#include "sinew/playback/binding/spu_animation_binding.h"
#include "sinew/playback/control/model_instance.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::Control;

// What an SPU animation's binding keeps in the last word of its state, clear in every other kind.
constexpr uintptr_t kSPUStateMark = 2;

/// How one track group is to be played.
struct SPUTrackGroupEntry {
    SPUAnimationBindingID ID;
    sinew_model_instance* OnInstance;
    sinew::AccumulationMode AccumulationMode;  // Stays None: nothing here moves the model.
    const sinew_track_mask* TrackMask;
    const sinew_track_mask* ModelMask;
};

}  // namespace

struct sinew_spu_controlled_animation_builder {
    float CurrentClock;
    const sinew_spu_animation* Animation;
    Array<SPUTrackGroupEntry> Tracks;
};

namespace {

using Builder = sinew_spu_controlled_animation_builder;

SPUControlledAnimationState& StateOf(ControlBinding& binding) {
    return binding.State<SPUControlledAnimationState>();
}

bool InitState(ControlBinding& binding, const void* creationData) {
    const auto& entry = *static_cast<const SPUTrackGroupEntry*>(creationData);
    StateOf(binding) = {LookUpSPUAnimationBinding(entry.ID), entry.AccumulationMode, entry.TrackMask, entry.ModelMask};
    binding.LastStateWord() = kSPUStateMark;
    return StateOf(binding).Binding != nullptr;
}

// What this processor does with an SPU animation: hold on to its binding.
constexpr ControlBindingCallbacks kCallbacks = {
    .InitState = InitState,
    .ReleaseState = [](ControlBinding& binding) { RemoveSPUAnimationBindingReference(StateOf(binding).Binding); },
    .UsesRetargeter =
        [](ControlBinding& binding) { return StateOf(binding).Binding && StateOf(binding).Binding->Retargeter; },
};

SPUTrackGroupEntry* FindEntry(Builder& builder, int32_t index) {
    return RequireIndex(index, builder.Tracks.Count, kOrigin, "TrackGroupIndex") ? &builder.Tracks[index] : nullptr;
}

}  // namespace

Builder* BeginSPUControlledAnimation(float startClock, const sinew_spu_animation& animation) {
    AggrAllocator aggr;
    SetAggrClearToZero(aggr);
    Builder* builder;
    AggrAllocOffsetArrayPtr(aggr, AggrAllocPtr(aggr, builder), &Builder::Tracks, animation.TrackGroups.Count);
    if (!EndAggrAlloc(aggr)) return nullptr;
    builder->CurrentClock = startClock;
    builder->Animation = &animation;
    for (SPUTrackGroupEntry& entry : builder->Tracks) entry = {};
    return builder;
}

void SetSPUTrackGroupTarget(Builder& builder, int32_t trackGroupIndex, sinew_model_instance& instance) {
    if (SPUTrackGroupEntry* entry = FindEntry(builder, trackGroupIndex)) {
        entry->OnInstance = &instance;
        InitSPUAnimationBindingID(entry->ID, *builder.Animation, trackGroupIndex, instance.Model);
    }
}

void SetSPUTrackGroupTrackMask(Builder& builder, int32_t trackGroupIndex, const sinew_track_mask* mask) {
    if (SPUTrackGroupEntry* entry = FindEntry(builder, trackGroupIndex)) entry->TrackMask = mask;
}

void SetSPUTrackGroupModelMask(Builder& builder, int32_t trackGroupIndex, const sinew_track_mask* mask) {
    if (SPUTrackGroupEntry* entry = FindEntry(builder, trackGroupIndex)) entry->ModelMask = mask;
}

void SetSPUTrackGroupRetargeting(Builder& builder, int32_t trackGroupIndex, const sinew_model* fromModel,
                                 const sinew_model* toModel) {
    if (SPUTrackGroupEntry* entry = FindEntry(builder, trackGroupIndex)) {
        entry->ID.FromModel = fromModel;
        entry->ID.ToModel = toModel;
    }
}

sinew_control* EndSPUControlledAnimation(Builder* ending) {
    const Owned<Builder> builder(ending);
    if (!builder) return nullptr;
    sinew_control* control = NewControl(builder->CurrentClock, builder->Animation->Duration);
    if (!control) {
        LogError(kOrigin, "Unable to create control");
        return nullptr;
    }
    for (const SPUTrackGroupEntry& entry : builder->Tracks) {
        if (entry.OnInstance && !CreateControlBinding(kCallbacks, *control, *entry.OnInstance, control->Active, &entry))
            LogError(kOrigin, "Unable to bind track group");
    }
    return control;
}

sinew_control* StartSPUAnimationOnInstance(float startClock, const sinew_spu_animation& animation,
                                           sinew_model_instance& instance) {
    int32_t index;
    if (!FindSPUTrackGroupForModel(animation, instance.Model->Name, index)) return nullptr;
    Builder* builder = BeginSPUControlledAnimation(startClock, animation);
    if (!builder) return nullptr;
    SetSPUTrackGroupTarget(*builder, index, instance);
    return EndSPUControlledAnimation(builder);
}

SPUControlledAnimationState* GetSPUControlledAnimationState(ControlBinding& binding) {
    return binding.Callbacks == &kCallbacks ? &StateOf(binding) : nullptr;
}

}  // namespace sinew
