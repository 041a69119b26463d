#pragma once

#include "baker/markup/element.h"
#include "baker/sets/set.h"

namespace baker {

/// The patches of a `<box>`, `<tube>` and so on, about the origin, with texture coordinates from 0 to 1. The normals
/// say which side is outside; the triangles are not yet wound to match. An unknown or malformed shape fails the job.
Shape BuildShape(Job& job, const Element& element);

/// A single triangle around the origin that faces -Z: how a layout marks a place.
Shape BuildMarker();

}  // namespace baker
