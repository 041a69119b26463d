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
    bool splitOnMismatch = true;
    float mergingTolerance = 0.25f;  // A cosine.
};

/// Gives each vertex an orthonormal frame round its normal, from the first texture coordinates. A vertex whose
/// triangles disagree about handedness or direction is split; one without usable coordinates gets zero tangents.
Vector<TangentFrame> BuildTangentSpace(MeshDraft& draft, const TangentSettings& settings);

}  // namespace sinew
