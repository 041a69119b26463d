#pragma once

#include "baker/markup/element.h"
#include "baker/snw/scene.h"
#include "engine/data/image/image.h"

namespace baker {

struct Sitter {
    const Mesh* mesh;
    const orvandel::Image* texture;
};

/// Draws meshes toon-shaded and outlined on a clear ground, posed and framed as a `<shot>` element says. It needs no
/// graphics card, and so gives the same picture everywhere. Mistakes fail the job.
orvandel::Image Photograph(Job& job, const Element& shot, const Skeleton& skeleton, const std::vector<Sitter>& sitters);

}  // namespace baker
