#pragma once

#include "engine/render/resources/vertex_format.h"
#include "engine/render/resources/vertex_types.h"

namespace tavrolo {

/// A vertex of a picture that is cut to a mask, for "MaskTextureShader" and "BlendTextureShader": each has its own
/// texture coordinates.
struct MaskedVertex {
    Vector3 position;
    VertexColor color;
    Vector2 texCoord;
    Vector2 maskCoord;

    static const VertexDeclaration& Declaration() {
        static const auto kDeclaration =
            VertexFormat{kPositionElement, kColorElement, kTexCoord0Element, kTexCoord1Element}.CreateDeclaration();
        return kDeclaration;
    }
};

}  // namespace tavrolo
