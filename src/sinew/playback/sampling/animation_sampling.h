#pragma once

/// How the control binding of an animation makes poses: entries of its ControlBindingCallbacks.

#include "sinew/playback/control/control_binding.h"

namespace sinew {

void SampleAnimationIntoPose(ControlBinding& binding, const PoseSampleRange& range, sinew_local_pose& pose);
int32_t BuildAnimationWorldPose(ControlBinding& binding, int32_t boneCount, const float* offset4x4,
                                sinew_world_pose& result, float allowedError);

}  // namespace sinew
