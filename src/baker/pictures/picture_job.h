#pragma once

#include "baker/core/job.h"

/// Each ".svg" file becomes one or more TGA files in the folder of the data that mirrors its own.
namespace baker {

std::vector<std::string> FindPictures(const Content& content);
void BakePictures(Job& job);

}  // namespace baker
