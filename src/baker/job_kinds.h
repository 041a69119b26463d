#pragma once

#include <span>

#include "baker/core/job.h"

namespace baker {

/// Every way in which content becomes data.
std::span<const JobKind> AllJobKinds();

}  // namespace baker
