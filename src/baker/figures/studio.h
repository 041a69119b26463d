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

/// Turns the picture of what a piece is shown on into that of wearing nothing there: the stand fades back and the
/// sign for "none", a ring crossed by a bar, is drawn over its middle.
void MarkAsNothingWorn(orvandel::Image& picture);

}  // namespace baker
