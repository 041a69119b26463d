#pragma once

#include <cstdint>

#include "engine/foundation/math/color.h"
#include "engine/foundation/math/vector.h"
#include "engine/render/resources/vertex_format.h"

namespace orvandel {

/// A colour as it lies in a vertex: 0xAARRGGBB. White unless it is given a `Color32`.
struct VertexColor {
    uint32_t argb = 0xFFFFFFFF;

    constexpr VertexColor() = default;
    constexpr VertexColor(Color32 color) : argb(color.ToArgb()) {}
};

/// The vertex of quads, glyphs and particles.
struct ImmediateVertex {
    Vector3 position;
    VertexColor color;
    Vector2 texCoord;

    static const VertexDeclaration& Declaration() {
        static const auto kDeclaration =
            VertexFormat{kPositionElement, kColorElement, kTexCoord0Element}.CreateDeclaration();
        return kDeclaration;
    }
};

}  // namespace orvandel
