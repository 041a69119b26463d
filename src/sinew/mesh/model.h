#pragma once

#include "sinew/mesh/mesh.h"
#include "sinew/skeleton/skeleton.h"

namespace sinew {

struct sinew_model_mesh_binding {
    Ptr<sinew_mesh> Mesh;
};

inline constexpr TypeDefinition ModelMeshBindingType[] = {member::Reference("Mesh", MeshType), member::End()};
static_assert(Describes<sinew_model_mesh_binding>(ModelMeshBindingType));

/// A skeleton and the meshes that it moves. An animation finds the model by its name.
struct sinew_model {
    StringPtr Name;
    Ptr<sinew_skeleton> Skeleton;
    sinew_transform InitialPlacement;
    Array<sinew_model_mesh_binding> MeshBindings;
};

inline constexpr TypeDefinition ModelType[] = {
    member::String("Name"),
    member::Reference("Skeleton", SkeletonType),
    member::Transform("InitialPlacement"),
    member::Array("MeshBindings", ModelMeshBindingType),
    member::End(),
};
static_assert(Describes<sinew_model>(ModelType));

}  // namespace sinew
