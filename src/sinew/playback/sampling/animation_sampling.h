#pragma once

/// How the control binding of an animation makes poses: entries of its ControlBindingCallbacks.

#include "sinew/playback/control/control_binding.h"
#include "sinew/playback/sampling/track_sampling.h"

namespace sinew {

void SampleAnimationIntoPose(ControlBinding& binding, const PoseSampleRange& range, sinew_local_pose& pose);

/// World matrices from each bone's own sampler, and the composites with them when the pose keeps composites.
int32_t BuildAnimationWorldPose(ControlBinding& binding, int32_t boneCount, const float* offset4x4,
                                sinew_world_pose& result, float allowedError);

/// Adds an unmirrored animation state at the context's time, for a caller that keeps its own clock instead of a
/// control.
void SampleAnimationStateIntoPose(const ControlledAnimationState& state, const TrackSampleContext& context,
                                  const sinew_skeleton& skeleton, float weight, const PoseSampleRange& range,
                                  sinew_local_pose& pose);

}  // namespace sinew
