#pragma once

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
    Vector<int32_t> vertexOfPosition;
    Vector<const char*> componentNames;
    int32_t materialCount;
    TangentSettings tangentSettings;

    int32_t attributeCount;
    TypeDefinition attributesType[kMaxAttributes + 1];
    int32_t channelWidths[kMaxChannels];
    float tolerances[kMaxAttributes];

    // The next position vertex.
    float position[3];
    Vector<float> boneWeights;

    // The next triangle.
    Corner corners[3];
    int32_t material;
    int32_t triangleValue;
};

}  // namespace sinew
