#pragma once

#include <string>

#include "baker/snw/scene.h"

namespace baker {

/// The first thing in the scene that cannot be stored or would not play, in words; empty if all is well.
std::string FindFault(const Scene& scene);

}  // namespace baker
