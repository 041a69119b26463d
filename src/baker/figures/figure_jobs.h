#pragma once

#include "baker/core/job.h"

/// Turns content/figures into all that the game knows of its people, short of their movements. See docs/figures.md.
namespace baker {

/// For each figure: a job for each slot (meshes, textures and a picture of each piece), one for its portraits and one
/// for its skeleton and extras.
std::vector<std::string> FindFigures(const Content& content);
void BakeFigures(Job& job);

/// The cast that lists the wardrobes.
std::vector<std::string> FindCustomization(const Content& content);
void BakeCustomization(Job& job);

}  // namespace baker
