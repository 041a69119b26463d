#pragma once

/// Plays SPU animations under controls, as controlled animations play ordinary ones: begin, say which track group
/// plays on whom and how, and end, which always frees the builder. The bindings are real (they hold their SPU
/// binding, count on the instance and keep the control alive) but this processor samples nothing from them: poses,
/// direct world poses and root motion are as if they were not there. A setter given a bad index logs and does nothing.

#include <cstdint>

#include "sinew/playback/controlled_animation.h"
#include "sinew/playback/spu_animation.h"

namespace sinew {

struct ControlBinding;
struct SPUAnimationBinding;
struct sinew_spu_controlled_animation_builder;

/// What a control binding holds for an SPU animation.
struct SPUControlledAnimationState {
    SPUAnimationBinding* Binding;  // Holds a reference; null if there was none to be had.
    sinew::AccumulationMode AccumulationMode;
    const sinew_track_mask* TrackMask;
    const sinew_track_mask* ModelMask;
};

/// Null when memory runs out.
sinew_spu_controlled_animation_builder* BeginSPUControlledAnimation(float startClock,
                                                                    const sinew_spu_animation& animation);
/// A track group without a target is not played.
void SetSPUTrackGroupTarget(sinew_spu_controlled_animation_builder& builder, int32_t trackGroupIndex,
                            sinew_model_instance& instance);
void SetSPUTrackGroupTrackMask(sinew_spu_controlled_animation_builder& builder, int32_t trackGroupIndex,
                               const sinew_track_mask* mask);
void SetSPUTrackGroupModelMask(sinew_spu_controlled_animation_builder& builder, int32_t trackGroupIndex,
                               const sinew_track_mask* mask);
void SetSPUTrackGroupRetargeting(sinew_spu_controlled_animation_builder& builder, int32_t trackGroupIndex,
                                 const sinew_model* fromModel, const sinew_model* toModel);
/// Gives the control, or logs and gives null.
sinew_control* EndSPUControlledAnimation(sinew_spu_controlled_animation_builder* builder);

/// Plays the track group that is named like the instance's model; null, quietly, when there is none.
sinew_control* StartSPUAnimationOnInstance(float startClock, const sinew_spu_animation& animation,
                                           sinew_model_instance& instance);

/// The state of a binding that plays an SPU animation, or null for any other binding.
SPUControlledAnimationState* GetSPUControlledAnimationState(ControlBinding& binding);

}  // namespace sinew
