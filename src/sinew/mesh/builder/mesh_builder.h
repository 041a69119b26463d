#pragma once

/// Turns positions with bone weights, and triangles with data at their corners, into vertex data and a topology.
/// Corners of one position share a vertex when their data agree within the tolerances. What is set for a corner or a
/// triangle stays set for the next. A bad index is logged, and its call or its triangle ignored. Ending frees the
/// builder.

#include "sinew/mesh/topology.h"
#include "sinew/mesh/vertex_data.h"

namespace sinew {

struct MeshBuilder;

/// The first two counts only reserve room. The names in the vertex type must outlive the finished mesh.
MeshBuilder* BeginMesh(int32_t vertexCount, int32_t triangleCount, int32_t materialCount, int32_t boneCount,
                       const TypeDefinition* vertexType);
void FreeMeshBuilder(MeshBuilder* builder);

/// Distances; each starts at 0.001.
void SetNormalTolerance(MeshBuilder& builder, float tolerance);
void SetTangentTolerance(MeshBuilder& builder, float tolerance);
void SetBinormalTolerance(MeshBuilder& builder, float tolerance);
void SetTangentBinormalCrossTolerance(MeshBuilder& builder, float tolerance);
void SetChannelTolerance(MeshBuilder& builder, int32_t channelIndex, float tolerance);

/// The cosine above which generated frames are alike enough to be averaged; starts at 0.25.
void SetTangentMergingTolerance(MeshBuilder& builder, float tolerance);
void DisableTangentSplitting(MeshBuilder& builder);

/// One for each component of the vertex type. The texts must outlive the finished mesh.
void SetChannelComponentNames(MeshBuilder& builder, int32_t channelCount, const char* const* names);

void SetPosition(MeshBuilder& builder, float x, float y, float z);
void AddWeight(MeshBuilder& builder, int32_t boneIndex, float weight);

/// Keeps as many of the largest weights as the vertex type holds, normalised, and starts the next position afresh.
void PushVertex(MeshBuilder& builder);

void SetVertexIndex(MeshBuilder& builder, int32_t corner, int32_t vertexIndex);
void SetNormal(MeshBuilder& builder, int32_t corner, float x, float y, float z);
void SetTangent(MeshBuilder& builder, int32_t corner, float x, float y, float z);
void SetBinormal(MeshBuilder& builder, int32_t corner, float x, float y, float z);
void SetTangentBinormalCross(MeshBuilder& builder, int32_t corner, float x, float y, float z);

/// Channels are the vertex type's other members, in order. Reads as many values as the channel holds, up to four.
void SetChannel(MeshBuilder& builder, int32_t corner, int32_t channelIndex, const float* values);

/// The caller's own numbers, which GetVertexValues gives back.
void SetCornerValue(MeshBuilder& builder, int32_t corner, int32_t value);
void SetTriangleValue(MeshBuilder& builder, int32_t value);

void SetMaterial(MeshBuilder& builder, int32_t materialIndex);
void AddTriangle(MeshBuilder& builder);

/// Replaces every tangent frame. Tangents point toward decreasing u, and binormals toward decreasing v.
void GenerateTangentSpaceFromUVs(MeshBuilder& builder);

// The vertices so far. Triangles are numbered here in the order of adding.
const TypeDefinition* GetMeshBuilderVertexType(const MeshBuilder& builder);
int32_t GetVertexCount(const MeshBuilder& builder);
const void* GetVertex(const MeshBuilder& builder, int32_t vertexIndex);
int32_t GetOriginalVertex(const MeshBuilder& builder, int32_t vertexIndex);
int32_t GetNextVertexInRing(const MeshBuilder& builder, int32_t vertexIndex);
void GetVertexValues(const MeshBuilder& builder, int32_t vertexIndex, int32_t& triangleValue, int32_t& cornerValue);
void CopyVertices(const MeshBuilder& builder, void* dest);
void CopyVertexRing(const MeshBuilder& builder, int32_t* dest);
void CopyVertexTriangles(const MeshBuilder& builder, int32_t* dest);

size_t GetResultingVertexDataSize(const MeshBuilder& builder);
size_t GetResultingTopologySize(const MeshBuilder& builder);

/// Triangles are regrouped by material.
void EndMeshInPlace(MeshBuilder* builder, void* vertexDataMemory, sinew_vertex_data*& vertexData, void* topologyMemory,
                    sinew_tri_topology*& topology);

/// Both lie in one block: FreeMemoryBlock on the vertex data frees the topology too.
bool EndMesh(MeshBuilder* builder, sinew_vertex_data*& vertexData, sinew_tri_topology*& topology);

}  // namespace sinew
