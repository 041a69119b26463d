#pragma once

#include "baker/sets/set.h"
#include "engine/data/image/image.h"

namespace baker {

/// Bakes the set's lamps and its ambient light, both with soft shadows. Large flat patches get a place in the lightmap,
/// which is returned; all other lit patches, the props' too, get the light as vertex colours.
orvandel::Image BakeLighting(Set& set);

}  // namespace baker
