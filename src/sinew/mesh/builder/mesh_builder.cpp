#include "sinew/mesh/builder/mesh_builder.h"

#include <numeric>

#include "sinew/math/vector.h"
#include "sinew/mesh/builder/mesh_builder_state.h"
#include "sinew/mesh/vertex_weights.h"
#include "sinew/types/type_conversion.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::Exporter;

void DescribeAttributes(MeshBuilder& builder) {
    const auto add = [&](const char* name) {
        builder.tolerances[builder.attributeCount] = MeshBuilder::kDefaultTolerance;
        builder.attributesType[builder.attributeCount++] = member::Real32(name, MeshBuilder::kAttributeWidth);
    };
    for (const char* name : {VertexNormalName, VertexTangentName, VertexBinormalName, VertexTangentBinormalCrossName}) {
        add(name);
    }
    for (const TypeDefinition& member : Members(builder.draft.vertexType)) {
        if (IsSpatialVertexMember(member.Name)) continue;
        builder.channelWidths[builder.attributeCount - MeshBuilder::kFirstChannel] =
            std::min(GetMemberArrayWidth(member), MeshBuilder::kAttributeWidth);
        add(member.Name);
    }
    builder.attributesType[builder.attributeCount] = member::End();
}

/// How many bones the vertex type can tell apart.
int32_t NameableBoneCount(const TypeDefinition* vertexType) {
    const int32_t index = GetVertexComponentIndex(VertexBoneIndicesName, vertexType);
    return index >= 0 && vertexType[index].Type == MemberType::UInt8Member ? UINT8_MAX + 1 : INT32_MAX;
}

bool RequireCorner(int32_t corner) {
    return RequireIndex(corner, 3, kOrigin, "Corner");
}

bool RequireChannel(const MeshBuilder& builder, int32_t channel) {
    return RequireIndex(channel, builder.attributeCount - MeshBuilder::kFirstChannel, kOrigin, "ChannelIndex");
}

const MeshDraft::Vertex* FindVertex(const MeshBuilder& builder, int32_t index) {
    return RequireIndex(index, builder.draft.VertexCount(), kOrigin, "VertexIndex") ? &builder.draft.vertices[index]
                                                                                    : nullptr;
}

void SetDirection(MeshBuilder& builder, int32_t corner, MeshBuilder::Attribute attribute, float x, float y, float z) {
    const float direction[3] = {x, y, z};
    if (RequireCorner(corner)) VectorCopy3(builder.corners[corner].attributes[attribute], direction);
}

/// Keeps the largest weights, the lower bone first among equals, without room of its own.
void StoreLargestWeights(const GrowingArray<float>& boneWeights, const TypeDefinition* vertexType, void* vertex) {
    const int32_t slotCount = std::min(GetVertexBoneCount(vertexType), WideVertexWeights::kMaxCount);
    if (slotCount == 0) return;
    const auto boneCount = static_cast<int32_t>(boneWeights.size());
    WideVertexWeights weights{};
    for (int32_t slot = 0; slot < std::min(slotCount, boneCount); ++slot) {
        const auto isTaken = [&](int32_t bone) {
            return std::find(weights.BoneIndices, weights.BoneIndices + slot, bone) != weights.BoneIndices + slot;
        };
        int32_t best = -1;
        for (int32_t bone = 0; bone < boneCount; ++bone) {
            if (!isTaken(bone) && (best < 0 || boneWeights[bone] > boneWeights[best])) best = bone;
        }
        weights.BoneWeights[slot] = boneWeights[best];
        weights.BoneIndices[slot] = best;
    }
    StoreNormalizedWeights(weights, slotCount, vertexType, vertex);
}

bool WithinTolerances(const MeshBuilder& builder, int32_t vertex, const MeshBuilder::Attributes& wanted) {
    MeshBuilder::Attributes held;
    ConvertSingleObject(builder.draft.vertexType, builder.draft.Data(vertex), builder.attributesType, held);
    for (int32_t i = 0; i < builder.attributeCount; ++i) {
        float difference[MeshBuilder::kAttributeWidth];
        ScaleVectorPlusScaleVector4(difference, 1, held[i], -1, wanted[i]);
        if (!(VectorInnerProduct4(difference, difference) <= builder.tolerances[i] * builder.tolerances[i]))
            return false;
    }
    return true;
}

int32_t VertexForCorner(MeshBuilder& builder, const MeshBuilder::Corner& corner) {
    MeshDraft& draft = builder.draft;
    const int32_t first = builder.vertexOfPosition[corner.position];
    std::byte* data = builder.scratchVertex.data();
    std::copy_n(draft.Data(first), draft.vertexSize, data);
    MergeSingleObject(builder.attributesType, corner.attributes, draft.vertexType, data);

    int32_t vertex = first;
    if (draft.vertices[first].triangle != MeshDraft::kNoTriangle) {
        // Compare what would be stored, so that what the vertex type rounds or leaves out cannot force a split.
        MeshBuilder::Attributes wanted;
        ConvertSingleObject(draft.vertexType, data, builder.attributesType, wanted);
        const int32_t match =
            draft.FindInRing(first, [&](int32_t other) { return WithinTolerances(builder, other, wanted); });
        if (match >= 0) return match;
        const auto isLast = [&](int32_t other) { return draft.vertices[other].nextInRing == first; };
        vertex = draft.CloneVertex(draft.FindInRing(first, isLast));
    }
    std::copy_n(data, draft.vertexSize, draft.Data(vertex));
    return vertex;
}

}  // namespace

MeshBuilder* BeginMesh(int32_t vertexCount, int32_t triangleCount, int32_t materialCount, int32_t boneCount,
                       const TypeDefinition* vertexType) {
    if (!RequireNotNull(vertexType, kOrigin, "VertexType") ||
        !RequireRange(GetVertexChannelCount(vertexType), 0, MeshBuilder::kMaxChannels, kOrigin, "ChannelCount") ||
        !RequireRange(boneCount, 0, NameableBoneCount(vertexType), kOrigin, "BoneCount")) {
        return nullptr;
    }
    Owned<MeshBuilder> builder(New<MeshBuilder>());
    if (!builder) return nullptr;
    constexpr int32_t kFramesPerBlock = 8192;
    MeshDraft& draft = builder->draft;
    draft.vertexType = vertexType;
    draft.vertexSize = GetTotalObjectSize(vertexType);
    builder->materialCount = materialCount;
    if (!draft.vertices.Reserve(std::max(vertexCount, 0)) || !draft.materials.Reserve(std::max(triangleCount, 0)) ||
        !builder->boneWeights.Resize(boneCount) || !builder->trianglesOfMaterial.Resize(std::max(materialCount, 0)) ||
        !builder->scratchVertex.Resize(draft.vertexSize) ||
        !builder->componentNames.Resize(GetVertexComponentCount(vertexType), "") ||
        !InitializeUnboundedStack(builder->triangleTangentStack, sizeof(TangentFrame), kFramesPerBlock) ||
        !InitializeUnboundedStack(builder->vertexTangentStack, sizeof(TangentFrame), kFramesPerBlock)) {
        return nullptr;
    }
    DescribeAttributes(*builder);
    return builder.release();
}

void FreeMeshBuilder(MeshBuilder* builder) {
    Delete(builder);
}

void SetNormalTolerance(MeshBuilder& builder, float tolerance) {
    builder.tolerances[MeshBuilder::kNormal] = tolerance;
}

void SetTangentTolerance(MeshBuilder& builder, float tolerance) {
    builder.tolerances[MeshBuilder::kTangent] = tolerance;
}

void SetBinormalTolerance(MeshBuilder& builder, float tolerance) {
    builder.tolerances[MeshBuilder::kBinormal] = tolerance;
}

void SetTangentBinormalCrossTolerance(MeshBuilder& builder, float tolerance) {
    builder.tolerances[MeshBuilder::kCross] = tolerance;
}

void SetChannelTolerance(MeshBuilder& builder, int32_t channelIndex, float tolerance) {
    if (RequireChannel(builder, channelIndex))
        builder.tolerances[MeshBuilder::kFirstChannel + channelIndex] = tolerance;
}

void SetTangentMergingTolerance(MeshBuilder& builder, float tolerance) {
    builder.tangentSettings.TangentMergingTolerance = tolerance;
}

void DisableTangentSplitting(MeshBuilder& builder) {
    builder.tangentSettings.SplitOnTangentMismatch = false;
}

void SetChannelComponentNames(MeshBuilder& builder, int32_t channelCount, const char* const* names) {
    if (!Require(channelCount == std::ssize(builder.componentNames), LogOrigin::VertexLayout,
                 "ChannelCount == GetVertexComponentCount(Builder.VertexType)")) {
        return;
    }
    for (int32_t i = 0; i < channelCount; ++i) builder.componentNames[i] = names[i] ? names[i] : "";
}

void SetPosition(MeshBuilder& builder, float x, float y, float z) {
    const float position[3] = {x, y, z};
    VectorCopy3(builder.position, position);
}

void AddWeight(MeshBuilder& builder, int32_t boneIndex, float weight) {
    if (RequireIndex(boneIndex, static_cast<int32_t>(builder.boneWeights.size()), kOrigin, "BoneIndex")) {
        builder.boneWeights[boneIndex] += weight;
    }
}

void PushVertex(MeshBuilder& builder) {
    MeshDraft& draft = builder.draft;
    const int32_t vertex = draft.VertexCount();
    if (builder.vertexOfPosition.MakeRoom(1) &&
        draft.AddVertex(static_cast<int32_t>(builder.vertexOfPosition.size()))) {
        (void)builder.vertexOfPosition.PushBack(vertex);
        SetVertexPosition(draft.vertexType, draft.Data(vertex), builder.position);
        StoreLargestWeights(builder.boneWeights, draft.vertexType, draft.Data(vertex));
    } else {
        builder.outOfMemory = true;
    }
    SetPosition(builder, 0, 0, 0);
    std::ranges::fill(builder.boneWeights, 0.0f);
}

void SetVertexIndex(MeshBuilder& builder, int32_t corner, int32_t vertexIndex) {
    if (RequireCorner(corner)) builder.corners[corner].position = vertexIndex;
}

void SetNormal(MeshBuilder& builder, int32_t corner, float x, float y, float z) {
    SetDirection(builder, corner, MeshBuilder::kNormal, x, y, z);
}

void SetTangent(MeshBuilder& builder, int32_t corner, float x, float y, float z) {
    SetDirection(builder, corner, MeshBuilder::kTangent, x, y, z);
}

void SetBinormal(MeshBuilder& builder, int32_t corner, float x, float y, float z) {
    SetDirection(builder, corner, MeshBuilder::kBinormal, x, y, z);
}

void SetTangentBinormalCross(MeshBuilder& builder, int32_t corner, float x, float y, float z) {
    SetDirection(builder, corner, MeshBuilder::kCross, x, y, z);
}

void SetChannel(MeshBuilder& builder, int32_t corner, int32_t channelIndex, const float* values) {
    if (!RequireCorner(corner) || !RequireChannel(builder, channelIndex)) return;
    std::copy_n(values, builder.channelWidths[channelIndex],
                builder.corners[corner].attributes[MeshBuilder::kFirstChannel + channelIndex]);
}

void SetCornerValue(MeshBuilder& builder, int32_t corner, int32_t value) {
    if (RequireCorner(corner)) builder.corners[corner].value = value;
}

void SetTriangleValue(MeshBuilder& builder, int32_t value) {
    builder.triangleValue = value;
}

void SetMaterial(MeshBuilder& builder, int32_t materialIndex) {
    builder.material = materialIndex;
}

void AddTriangle(MeshBuilder& builder) {
    // A builder that ran short cannot be ended, and a vertex it lost would only make the triangles look bad.
    if (builder.outOfMemory) return;
    const auto positionCount = static_cast<int32_t>(builder.vertexOfPosition.size());
    if (!RequireIndex(builder.material, builder.materialCount, kOrigin, "MaterialIndex")) return;
    for (const MeshBuilder::Corner& corner : builder.corners) {
        if (!RequireIndex(corner.position, positionCount, kOrigin, "VertexIndex")) return;
    }

    MeshDraft& draft = builder.draft;
    // Room first, so that a triangle is added whole or not at all.
    if (!draft.corners.MakeRoom(3) || !draft.materials.MakeRoom(1) || !draft.vertices.MakeRoom(3) ||
        !draft.vertexBytes.MakeRoom(3 * draft.vertexSize)) {
        builder.outOfMemory = true;
        return;
    }
    for (const MeshBuilder::Corner& corner : builder.corners) {
        const int32_t index = VertexForCorner(builder, corner);
        (void)draft.corners.PushBack(index);
        MeshDraft::Vertex& vertex = draft.vertices[index];
        vertex.triangle = draft.TriangleCount();
        vertex.triangleValue = builder.triangleValue;
        vertex.cornerValue = corner.value;
    }
    (void)draft.materials.PushBack(builder.material);
    ++builder.trianglesOfMaterial[builder.material];
}

void GenerateTangentSpaceFromUVs(MeshBuilder& builder) {
    MeshDraft& draft = builder.draft;
    const auto store = [&](int32_t vertex, const TangentFrame& frame) {
        MergeSingleObject(TangentFrameType, &frame, draft.vertexType, draft.Data(vertex));
    };
    // Cleared first, so that vertices which differed only in their frames count as the same.
    for (int32_t vertex = 0; vertex < draft.VertexCount(); ++vertex) store(vertex, {});
    if (BuildTangentSpace(builder)) {
        for (int32_t vertex = 0; vertex < draft.VertexCount(); ++vertex) {
            store(vertex, *static_cast<const TangentFrame*>(GetStackUnit(builder.vertexTangentStack, vertex)));
        }
    } else {
        LogError(kOrigin, "Failed to create the tangent space");
        constexpr TangentFrame kIdentityFrame = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int32_t vertex = 0; vertex < draft.VertexCount(); ++vertex) store(vertex, kIdentityFrame);
    }
    StackCleanUp(builder.triangleTangentStack);
    StackCleanUp(builder.vertexTangentStack);
}

const TypeDefinition* GetMeshBuilderVertexType(const MeshBuilder& builder) {
    return builder.draft.vertexType;
}

int32_t GetVertexCount(const MeshBuilder& builder) {
    return builder.draft.VertexCount();
}

const void* GetVertex(const MeshBuilder& builder, int32_t vertexIndex) {
    return FindVertex(builder, vertexIndex) ? builder.draft.Data(vertexIndex) : nullptr;
}

int32_t GetOriginalVertex(const MeshBuilder& builder, int32_t vertexIndex) {
    const MeshDraft::Vertex* vertex = FindVertex(builder, vertexIndex);
    return vertex ? vertex->position : -1;
}

int32_t GetNextVertexInRing(const MeshBuilder& builder, int32_t vertexIndex) {
    const MeshDraft::Vertex* vertex = FindVertex(builder, vertexIndex);
    return vertex ? vertex->nextInRing : -1;
}

void GetVertexValues(const MeshBuilder& builder, int32_t vertexIndex, int32_t& triangleValue, int32_t& cornerValue) {
    const MeshDraft::Vertex* vertex = FindVertex(builder, vertexIndex);
    triangleValue = vertex ? vertex->triangleValue : 0;
    cornerValue = vertex ? vertex->cornerValue : 0;
}

void CopyVertices(const MeshBuilder& builder, void* dest) {
    std::ranges::copy(builder.draft.vertexBytes, static_cast<std::byte*>(dest));
}

void CopyVertexRing(const MeshBuilder& builder, int32_t* dest) {
    std::ranges::transform(builder.draft.vertices, dest, &MeshDraft::Vertex::nextInRing);
}

void CopyVertexTriangles(const MeshBuilder& builder, int32_t* dest) {
    std::ranges::transform(builder.draft.vertices, dest, &MeshDraft::Vertex::triangle);
}

}  // namespace sinew
