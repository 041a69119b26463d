#pragma once

/// Makes and unmakes animation bindings, for the cache.

#include "sinew/playback/binding/animation_binding.h"

namespace sinew {

/// Whether the ID names a track group and a model with a skeleton. Logs if not.
bool AnimationBindingIDIsValid(const AnimationBindingID& id);

AnimationBinding* NewAnimationBinding(const AnimationBindingID& id);
void FreeAnimationBinding(AnimationBinding* binding);

/// Binds each bone again to the track at the index that it had, in the track group that the ID now names.
void RefreshTrackBindings(AnimationBinding& binding);

}  // namespace sinew
