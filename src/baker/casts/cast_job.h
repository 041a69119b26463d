#pragma once

#include "baker/core/job.h"

/// Each ".cast.xml" file becomes the ".bin" of the same name and folder or, if its root is `<casts>`, one ".bin" for
/// each `<cast file="...">` in it.
namespace baker {

std::vector<std::string> FindCasts(const Content& content);
void BakeCasts(Job& job);

}  // namespace baker
