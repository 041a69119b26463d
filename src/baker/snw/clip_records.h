#pragma once

#include "baker/snw/record_store.h"
#include "sinew/playback/animation.h"

namespace baker {

/// Compresses the clip into curves. Null if Sinew refuses it, which it then says itself.
sinew::sinew_animation* BuildAnimationRecord(RecordStore& store, const Clip& clip);

}  // namespace baker
