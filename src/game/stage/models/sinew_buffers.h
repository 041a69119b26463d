#pragma once

#include <string_view>
#include <vector>

#include "engine/render/resources/index_buffer.h"
#include "engine/render/resources/vertex_buffer.h"
#include "game/services/engine_names.h"
#include "game/stage/models/sinew_fwd.h"

/// Turns Sinew's meshes into the engine's buffers. Any thread may call.
namespace tavrolo {

using SinewLayout = sinew::sinew_data_type_definition;

/// Empty for a mesh without indices.
Ref<IndexBuffer> CreateIndexBufferFromSinewMesh(const sinew::sinew_mesh& mesh);

/// Holds what a shader can read: no bone indices or weights. A dynamic one has both of its buffers filled.
Ref<VertexBuffer> CreateVertexBufferFromSinew(const sinew::sinew_vertex_data& vertexData, bool dynamic);

/// Members that the engine has no use for are carried along unused, and half floats become floats.
void AddSinewLayoutToVertexFormat(VertexFormat& format, const SinewLayout* layout);

/// With its end record. An element of a type that no Sinew member has becomes an empty reference.
std::vector<SinewLayout> VertexFormatToSinewLayout(const VertexFormat& format);

/// Both in bytes. The offset of an absent member is 0.
int GetSinewVertexSize(const SinewLayout* layout);
int GetSinewMemberOffset(const SinewLayout* layout, const char* name);

void DumpSinewDataType(const SinewLayout* type);

/// What a mesh tells each of its triangle groups beyond their material: nothing, for every mesh there is.
constexpr const void* SinewMeshQueryStub(const sinew::sinew_mesh& /*mesh*/) {
    return nullptr;
}

}  // namespace tavrolo
