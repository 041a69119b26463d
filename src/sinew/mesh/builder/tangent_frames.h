#pragma once

#include "sinew/mesh/builder/mesh_draft.h"

namespace sinew {

struct TangentFrame {
    float Tangent[3];
    float Binormal[3];
    float TangentBinormalCross[3];
};

inline constexpr TypeDefinition TangentFrameType[] = {layout::T, layout::B, layout::X, layout::End};
static_assert(Describes<TangentFrame>(TangentFrameType));

struct TangentSettings {
    bool SplitOnTangentMismatch = true;
    float TangentMergingTolerance = 0.25f;  // A cosine.
};

struct MeshBuilder;

/// Leaves on the builder's vertex tangent stack an orthonormal frame round each vertex's normal, from the first
/// texture coordinates. A vertex whose triangles disagree about handedness or direction is split; one without usable
/// coordinates gets zero tangents. False, after a report, when the stacks were not empty or memory ran out; the
/// vertices split by then stay.
bool BuildTangentSpace(MeshBuilder& builder);

}  // namespace sinew
