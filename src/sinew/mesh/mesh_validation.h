#pragma once

/// Checks of meshes and models that come from outside, made once so that drawing and skinning can trust them. Each
/// logs the first fault it finds. Pointers and counts are taken to be sound already.

#include "sinew/mesh/model.h"

namespace sinew {

/// Indices name vertices, groups name triangles and bone bindings have names.
bool MeshIsValid(const sinew_mesh& mesh);

/// Every bone index that a deformer would read names one of the mesh's bone bindings.
bool MeshBoneIndicesAreValid(const sinew_mesh& mesh);

/// The skeleton and all the meshes are valid.
bool ModelIsValid(const sinew_model& model);

}  // namespace sinew
