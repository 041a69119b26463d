#pragma once

#include "sinew/playback/control/control_binding.h"

namespace sinew {

/// How the control binding of an animation adds its root motion: an entry of its ControlBindingCallbacks.
void AccumulateAnimationMotion(ControlBinding& binding, float secondsElapsed, RootMotionSum& sum, bool inverse);

/// The root's motion from one local time to a later one, which may lie in another loop. The state must have a binding
/// whose bone 0 has a track, and a mode of accumulation.
void AccumulateAnimationStateMotion(const ControlledAnimationState& state, float start, float end, float duration,
                                    float weight, bool inverse, RootMotionSum& sum);

}  // namespace sinew
