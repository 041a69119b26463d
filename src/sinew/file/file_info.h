#pragma once

#include "sinew/file/art_tool_info.h"
#include "sinew/mesh/model.h"
#include "sinew/playback/animation.h"
#include "sinew/skeleton/skeleton.h"
#include "sinew/texture/texture.h"

namespace sinew {

/// The root object of an ordinary file: a list of each kind of thing in it. The things also refer to one another, and
/// all of them belong to the file.
struct sinew_file_info {
    Ptr<sinew_art_tool_info> ArtToolInfo;
    RefArray<sinew_texture> Textures;
    RefArray<sinew_material> Materials;
    RefArray<sinew_skeleton> Skeletons;
    RefArray<sinew_vertex_data> VertexDatas;
    RefArray<sinew_tri_topology> Topologies;
    RefArray<sinew_mesh> Meshes;
    RefArray<sinew_model> Models;
    RefArray<sinew_track_group> TrackGroups;
    RefArray<sinew_animation> Animations;
    Variant ExtendedData;
};

inline constexpr TypeDefinition FileInfoType[] = {
    member::Reference("ArtToolInfo", ArtToolInfoType),
    member::RefArray("Textures", TextureType),
    member::RefArray("Materials", MaterialType),
    member::RefArray("Skeletons", SkeletonType),
    member::RefArray("VertexDatas", VertexDataType),
    member::RefArray("Topologies", TriTopologyType),
    member::RefArray("Meshes", MeshType),
    member::RefArray("Models", ModelType),
    member::RefArray("TrackGroups", TrackGroupType),
    member::RefArray("Animations", AnimationType),
    member::Variant("ExtendedData"),
    member::End(),
};
static_assert(Describes<sinew_file_info>(FileInfoType));

}  // namespace sinew
