#pragma once

#include "baker/core/job.h"

namespace baker {

/// Each `sets/*.set.xml` becomes the geometry, lightmap, props and layouts of the levels that it names.
std::vector<std::string> FindSets(const Content& content);
void BakeSet(Job& job);

}  // namespace baker
