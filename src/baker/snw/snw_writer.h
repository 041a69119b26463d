#pragma once

#include <string>
#include <string_view>

#include "baker/core/job.h"
#include "baker/snw/scene.h"

namespace baker {

/// The bytes of a compressed .snw file. A scene that the game would show frozen or not at all fails the job at `where`
/// and gives no bytes.
std::string EncodeSnw(Job& job, const Scene& scene, const Location& where);

/// Encodes the scene as the job's output `path`, such as "common/characters/meshes/hat.snw".
void WriteSnw(Job& job, std::string_view path, const Scene& scene, const Location& where);

}  // namespace baker
