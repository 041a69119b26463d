#pragma once

#include "baker/core/job.h"

/// GLSL sources go from content/common/shaders into the data as they are; the driver compiles them at run time.
namespace baker {

std::vector<std::string> FindShaders(const Content& content);
void BakeShader(Job& job);

}  // namespace baker
