#pragma once

#include "baker/core/job.h"

/// Each ".fonts.xml" file becomes a font configuration and its pages, as docs/formats/text.md describes them.
namespace baker {

std::vector<std::string> FindFonts(const Content& content);
void BakeFonts(Job& job);

}  // namespace baker
