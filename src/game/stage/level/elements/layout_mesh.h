#pragma once

#include <string_view>
#include <vector>

#include "engine/foundation/math/vector.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// A triangle of a mesh that is never drawn, and only marks a place.
struct LayoutTriangle {
    Vector3 center;
    /// Of unit length; up when the mesh gives none.
    Vector3 normal;
};

/// The whole, valid triangles of every mesh in a .snw file. A file that cannot be loaded is reported and has none.
std::vector<LayoutTriangle> LoadLayoutTriangles(std::string_view path);

}  // namespace tavrolo
