#pragma once

#include "baker/core/job.h"

/// From the career's list of songs and their scores: three choreographies for each, and the cast "Global" with the
/// song list. It is one job because the medals in the list follow from the steps.
namespace baker {

std::vector<std::string> FindCareer(const Content& content);
void BakeCareer(Job& job);

}  // namespace baker
