#pragma once

#include "sinew/playback/control/control_binding.h"

namespace sinew {

/// How the control binding of an animation adds its root motion: an entry of its ControlBindingCallbacks.
void AccumulateAnimationMotion(ControlBinding& binding, float secondsElapsed, RootMotionSum& sum, bool inverse);

}  // namespace sinew
