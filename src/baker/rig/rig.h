#pragma once

#include <optional>
#include <string_view>

#include "baker/core/job.h"
#include "baker/snw/scene.h"

namespace baker {

/// Reads the skeleton `name` ("female" or "male") from content/figures/rig.xml. Both have the same bones in the same
/// order. At rest a figure faces +Z with its right hand towards +X, its arms slope down at 45 degrees with the palms
/// down and the thumbs forward, and no bone is rotated: each has the model's axes. A mistake fails the job.
std::optional<Skeleton> LoadRig(Job& job, std::string_view name);

}  // namespace baker
