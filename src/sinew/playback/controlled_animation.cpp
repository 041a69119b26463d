#include "sinew/playback/controlled_animation.h"

#include "sinew/mesh/model.h"
#include "sinew/playback/binding/animation_binding.h"
#include "sinew/playback/binding/animation_lod.h"
#include "sinew/playback/control/model_instance.h"
#include "sinew/playback/controlled_pose.h"
#include "sinew/playback/sampling/animation_motion.h"
#include "sinew/playback/sampling/animation_sampling.h"
#include "sinew/playback/sampling/span_cache.h"
#include "sinew/playback/tracks/track_group.h"

namespace sinew {
namespace {

constexpr float kDoNotCopyLOD = -1;

/// How one track group is to be played.
struct TrackGroupEntry {
    ControlledAnimationState State = {};  // Its binding is only the one that the caller asked for, if any.
    AnimationBindingID ID;
    sinew_model_instance* OnInstance = nullptr;
    float LODCopyScaler = kDoNotCopyLOD;
};

}  // namespace

struct sinew_controlled_animation_builder {
    sinew_control* Control;
    float CurrentClock;
    const sinew_animation* Animation;
    Array<TrackGroupEntry> Tracks;
};

namespace {

using Builder = sinew_controlled_animation_builder;

ControlledAnimationState& StateOf(ControlBinding& binding) {
    return binding.State<ControlledAnimationState>();
}

bool InitState(ControlBinding& binding, const void* creationData) {
    const auto& entry = *static_cast<const TrackGroupEntry*>(creationData);
    ControlledAnimationState& state = StateOf(binding) = entry.State;
    state.Binding = state.Binding ? AddAnimationBindingReference(state.Binding) : LookUpAnimationBinding(entry.ID);
    // Without its cache the binding plays the same, only slower.
    const bool direct = state.Binding && !state.Binding->Retargeter && !state.MirrorSpecification;
    state.Spans = direct ? NewSpanCache(*state.Binding) : nullptr;
    return state.Binding != nullptr;
}

void ReleaseState(ControlBinding& binding) {
    FreeSpanCache(StateOf(binding).Spans);
    RemoveAnimationBindingReference(StateOf(binding).Binding);
}

constexpr ControlBindingCallbacks kCallbacks = {
    .GetAnimationState = [](ControlBinding& binding) { return &StateOf(binding); },
    .InitState = InitState,
    .SampleIntoPose = SampleAnimationIntoPose,
    .BuildWorldPoseDirect = BuildAnimationWorldPose,
    .AccumulateMotion = AccumulateAnimationMotion,
    .ReleaseState = ReleaseState,
    .UsesRetargeter =
        [](ControlBinding& binding) { return StateOf(binding).Binding && StateOf(binding).Binding->Retargeter; },
    .UsesMirror =
        [](ControlBinding& binding) { return StateOf(binding).Binding && StateOf(binding).MirrorSpecification; },
};

TrackGroupEntry* FindEntry(Builder& builder, int32_t index) {
    return RequireIndex(index, builder.Tracks.Count, LogOrigin::Control, "TrackGroupIndex") ? &builder.Tracks[index]
                                                                                            : nullptr;
}

void BindTrackGroup(sinew_control& control, const TrackGroupEntry& entry) {
    // By weight as well: a weightless control at the head would hide all that play behind it.
    ControlBinding* binding =
        CreateControlBinding(kCallbacks, control, *entry.OnInstance, ControlIsActiveAndWeighted(control), &entry);
    if (!binding) return LogError(LogOrigin::Control, "Unable to bind track group");
    if (entry.LODCopyScaler >= 0 && StateOf(*binding).Binding)
        CopyLODErrorsFromAnimation(*StateOf(*binding).Binding, entry.LODCopyScaler);
}

}  // namespace

AccumulationMode GetTrackGroupAccumulationMode(const sinew_track_group& trackGroup) {
    if (trackGroup.AccumulationFlags & AccumulationExtracted) return AccumulationMode::Constant;
    return trackGroup.AccumulationFlags & AccumulationIsVariableDelta ? AccumulationMode::VariableDelta
                                                                      : AccumulationMode::None;
}

Builder* BeginControlledAnimation(float startClock, const sinew_animation& animation) {
    AggrAllocator aggr;
    Builder* builder;
    AggrAllocOffsetArrayPtr(aggr, AggrAllocPtr(aggr, builder), &Builder::Tracks, animation.TrackGroups.Count);
    if (!EndAggrAlloc(aggr)) return nullptr;

    *builder = {nullptr, startClock, &animation, builder->Tracks};
    for (int32_t i = 0; i < builder->Tracks.Count; ++i) {
        builder->Tracks[i] = {.ID = {.Animation = &animation, .SourceTrackGroupIndex = i}};
        if (const sinew_track_group* group = animation.TrackGroups[i])
            builder->Tracks[i].State.AccumulationMode = GetTrackGroupAccumulationMode(*group);
    }
    return builder;
}

void SetControlledAnimationControl(Builder& builder, sinew_control* control) {
    builder.Control = control;
}

void SetTrackGroupTarget(Builder& builder, int32_t trackGroupIndex, sinew_model_instance& instance) {
    if (TrackGroupEntry* entry = FindEntry(builder, trackGroupIndex)) {
        entry->OnInstance = &instance;
        entry->ID.OnModel = GetSourceModel(instance);
    }
}

void SetTrackGroupAnimationBinding(Builder& builder, int32_t trackGroupIndex, AnimationBinding* binding) {
    if (TrackGroupEntry* entry = FindEntry(builder, trackGroupIndex)) entry->State.Binding = binding;
}

void SetTrackGroupNamePatterns(Builder& builder, int32_t trackGroupIndex, const char* trackPattern,
                               const char* bonePattern) {
    if (TrackGroupEntry* entry = FindEntry(builder, trackGroupIndex)) {
        entry->ID.TrackPattern = trackPattern;
        entry->ID.BonePattern = bonePattern;
    }
}

void SetTrackGroupRetargeting(Builder& builder, int32_t trackGroupIndex, const sinew_model* fromModel,
                              const sinew_model* toModel) {
    if (TrackGroupEntry* entry = FindEntry(builder, trackGroupIndex)) {
        entry->ID.FromModel = fromModel;
        entry->ID.ToModel = toModel;
    }
}

void SetTrackGroupTrackMask(Builder& builder, int32_t trackGroupIndex, const sinew_track_mask* mask) {
    if (TrackGroupEntry* entry = FindEntry(builder, trackGroupIndex)) entry->State.TrackMask = mask;
}

void SetTrackGroupModelMask(Builder& builder, int32_t trackGroupIndex, const sinew_track_mask* mask) {
    if (TrackGroupEntry* entry = FindEntry(builder, trackGroupIndex)) entry->State.ModelMask = mask;
}

void SetTrackGroupAccumulation(Builder& builder, int32_t trackGroupIndex, AccumulationMode mode) {
    if (TrackGroupEntry* entry = FindEntry(builder, trackGroupIndex)) entry->State.AccumulationMode = mode;
}

void SetTrackGroupLOD(Builder& builder, int32_t trackGroupIndex, bool copyValuesFromAnimation, float scale) {
    if (TrackGroupEntry* entry = FindEntry(builder, trackGroupIndex))
        entry->LODCopyScaler = copyValuesFromAnimation ? scale : kDoNotCopyLOD;
}

void SetTrackGroupMirroring(Builder& builder, int32_t trackGroupIndex, const MirrorSpecification* specification) {
    TrackGroupEntry* entry = FindEntry(builder, trackGroupIndex);
    if (!entry || !RequireNotNull(entry->OnInstance, LogOrigin::Control, "Builder.Tracks[TrackGroupIndex].OnInstance"))
        return;
    entry->State.MirrorSpecification = specification;
    CreateMirrorTransformCache(*entry->OnInstance);
}

sinew_control* EndControlledAnimation(Builder* ending) {
    const Owned<Builder> builder(ending);
    if (!builder) return nullptr;

    const float duration = builder->Animation->Duration;
    sinew_control* control = builder->Control ? builder->Control : NewControl(builder->CurrentClock, duration);
    if (!control) {
        LogError(LogOrigin::Control, "Unable to create control");
        return nullptr;
    }
    if (!RequireRange(control->LocalDuration, 0.0f, duration, LogOrigin::Control, "Control->LocalDuration")) {
        if (!builder->Control) FreeControl(control);
        return nullptr;
    }
    for (const TrackGroupEntry& entry : builder->Tracks) {
        if (entry.OnInstance) BindTrackGroup(*control, entry);
    }
    return control;
}

sinew_control* StartAnimationOnInstance(float startClock, const sinew_animation& animation,
                                        sinew_model_instance& instance) {
    return StartAnimationBindingOnInstance(startClock, animation, nullptr, instance);
}

sinew_control* StartAnimationBindingOnInstance(float startClock, const sinew_animation& animation,
                                               AnimationBinding* binding, sinew_model_instance& instance) {
    int32_t index;
    if (!FindTrackGroupForModel(animation, instance.Model->Name, index)) {
        LogWarning(LogOrigin::Control, "Unable to find matching track_group for Model: %s in Animation: %s\n",
                   instance.Model->Name, animation.Name);
        return nullptr;
    }
    Builder* builder = BeginControlledAnimation(startClock, animation);
    if (!builder) return nullptr;
    SetTrackGroupAnimationBinding(*builder, index, binding);
    SetTrackGroupTarget(*builder, index, instance);
    SetTrackGroupLOD(*builder, index, true, 1);
    return EndControlledAnimation(builder);
}

const sinew_track_mask* GetControlModelMask(const sinew_control& control, const sinew_model_instance& instance) {
    for (ControlBinding& binding : BindingsOf(control)) {
        if (binding.ModelInstance != &instance) continue;
        if (const ControlledAnimationState* animation = GetAnimationState(binding)) return animation->ModelMask;
        if (const ControlledPoseState* pose = GetPoseState(binding)) return pose->ModelMask;
    }
    return nullptr;
}

const sinew_track_mask* GetControlTrackGroupTrackMask(const sinew_control& control, const sinew_animation* animation,
                                                      int32_t trackGroupIndex) {
    if (!RequireNotNull(animation, LogOrigin::Control, "Animation") ||
        !RequireIndex(trackGroupIndex, animation->TrackGroups.Count, LogOrigin::Control, "TrackGroupIndex")) {
        return nullptr;
    }
    for (ControlBinding& binding : BindingsOf(control)) {
        const ControlledAnimationState* state = GetAnimationState(binding);
        if (!state || !state->Binding) continue;
        if (state->Binding->ID.Animation == animation && state->Binding->ID.SourceTrackGroupIndex == trackGroupIndex)
            return state->TrackMask;
    }
    return nullptr;
}

}  // namespace sinew
