#pragma once

#include "sinew/core/stack_allocator.h"
#include "sinew/mesh/builder/tangent_frames.h"

namespace sinew {

/// What the mesh builder's source files share.
struct MeshBuilder {
    static constexpr int32_t kMaxChannels = 256;
    static constexpr float kDefaultTolerance = 0.001f;

    /// Everything that a corner carries is an attribute: these four, then the channels.
    enum Attribute { kNormal, kTangent, kBinormal, kCross, kFirstChannel };
    static constexpr int32_t kMaxAttributes = kFirstChannel + kMaxChannels;
    static constexpr int32_t kAttributeWidth = 4;
    using Attributes = float[kMaxAttributes][kAttributeWidth];

    struct Corner {
        int32_t position;
        int32_t value;
        Attributes attributes;
    };

    MeshDraft draft;
    GrowingArray<int32_t> vertexOfPosition;
    GrowingArray<const char*> componentNames;
    int32_t materialCount;
    GrowingArray<int32_t> trianglesOfMaterial;
    GrowingArray<std::byte> scratchVertex;  // One vertex of the vertex type.
    TangentSettings tangentSettings;
    // Set once memory for a vertex or a triangle ran out; ending then fails.
    bool outOfMemory;

    // The tangent-space step's frames, empty outside it.
    StackAllocator triangleTangentStack;
    StackAllocator vertexTangentStack;

    int32_t attributeCount;
    TypeDefinition attributesType[kMaxAttributes + 1];
    int32_t channelWidths[kMaxChannels];
    float tolerances[kMaxAttributes];

    // The next position vertex.
    float position[3];
    GrowingArray<float> boneWeights;

    // The next triangle.
    Corner corners[3];
    int32_t material;
    int32_t triangleValue;
};

}  // namespace sinew
