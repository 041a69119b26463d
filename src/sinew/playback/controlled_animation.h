#pragma once

/// Plays an animation on model instances under one control: begin, say which track group plays on whom and how, and
/// end, which always frees the builder. A setter given a bad index logs and does nothing. The animation, masks,
/// patterns and mirror specifications stay the caller's and must outlive the control.

#include <cstdint>

#include "sinew/playback/animation.h"

namespace sinew {

struct AnimationBinding;
struct MirrorSpecification;
struct SpanCache;
struct sinew_control;
struct sinew_controlled_animation_builder;
struct sinew_model;
struct sinew_model_instance;
struct sinew_track_mask;

/// Where a track group's root motion comes from.
enum class AccumulationMode : int32_t {
    None,
    Constant,       // Its loop translation or its periodic loop.
    VariableDelta,  // The track of bone 0, whose own position and orientation are then held at the identity.
};

/// What a control binding holds for an animation.
struct ControlledAnimationState {
    AnimationBinding* Binding;  // Holds a reference. Null if there was none to be had, and then nothing plays.
    sinew::AccumulationMode AccumulationMode;
    const sinew_track_mask* TrackMask;  // By track.
    const sinew_track_mask* ModelMask;  // By bone.
    const sinew::MirrorSpecification* MirrorSpecification;
    SpanCache* Spans;  // Owned. Null unless the binding may build world poses directly and has curves to keep.
};

AccumulationMode GetTrackGroupAccumulationMode(const sinew_track_group& trackGroup);

sinew_controlled_animation_builder* BeginControlledAnimation(float startClock, const sinew_animation& animation);

/// Plays under an existing control instead of a new one.
void SetControlledAnimationControl(sinew_controlled_animation_builder& builder, sinew_control* control);

/// A track group without a target is not played.
void SetTrackGroupTarget(sinew_controlled_animation_builder& builder, int32_t trackGroupIndex,
                         sinew_model_instance& instance);

void SetTrackGroupAnimationBinding(sinew_controlled_animation_builder& builder, int32_t trackGroupIndex,
                                   AnimationBinding* binding);
void SetTrackGroupNamePatterns(sinew_controlled_animation_builder& builder, int32_t trackGroupIndex,
                               const char* trackPattern, const char* bonePattern);
void SetTrackGroupRetargeting(sinew_controlled_animation_builder& builder, int32_t trackGroupIndex,
                              const sinew_model* fromModel, const sinew_model* toModel);
void SetTrackGroupTrackMask(sinew_controlled_animation_builder& builder, int32_t trackGroupIndex,
                            const sinew_track_mask* mask);
void SetTrackGroupModelMask(sinew_controlled_animation_builder& builder, int32_t trackGroupIndex,
                            const sinew_track_mask* mask);
void SetTrackGroupAccumulation(sinew_controlled_animation_builder& builder, int32_t trackGroupIndex,
                               AccumulationMode mode);
void SetTrackGroupLOD(sinew_controlled_animation_builder& builder, int32_t trackGroupIndex,
                      bool copyValuesFromAnimation, float scale);

/// Set the target first.
void SetTrackGroupMirroring(sinew_controlled_animation_builder& builder, int32_t trackGroupIndex,
                            const MirrorSpecification* specification);

/// Gives the control, or logs and gives null.
sinew_control* EndControlledAnimation(sinew_controlled_animation_builder* builder);

/// Plays the track group that is named like the instance's model. Warns and gives null when there is none.
sinew_control* StartAnimationOnInstance(float startClock, const sinew_animation& animation,
                                        sinew_model_instance& instance);
sinew_control* StartAnimationBindingOnInstance(float startClock, const sinew_animation& animation,
                                               AnimationBinding* binding, sinew_model_instance& instance);

/// The masks that a control plays with, or null.
const sinew_track_mask* GetControlModelMask(const sinew_control& control, const sinew_model_instance& instance);
const sinew_track_mask* GetControlTrackGroupTrackMask(const sinew_control& control, const sinew_animation* animation,
                                                      int32_t trackGroupIndex);

}  // namespace sinew
