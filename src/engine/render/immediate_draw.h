#pragma once

#include <array>
#include <span>

#include "engine/foundation/math/rect.h"
#include "engine/render/resources/vertex_types.h"

/// Coloured and textured quads, drawn with the current camera and render state; nothing here switches blending on.
/// Consecutive ones that share a texture and state cost one draw call. A null texture is white. Main thread only.
namespace orvandel {

class Texture;

/// Top left, top right, bottom right, bottom left.
using QuadCorners = std::array<Vector3, 4>;
using QuadColors = std::array<Color32, 4>;
using QuadTexCoords = std::array<Vector2, 4>;

inline constexpr QuadTexCoords kWholeTexture{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

constexpr QuadColors SameColor(Color32 color) {
    return {color, color, color, color};
}

/// Less the half pixel that puts the rectangle's edges on the edges of pixels.
constexpr QuadCorners RectToQuadCorners(const FloatRect& rect, float z = 0) {
    const float left = rect.x - 0.5f, right = rect.Right() - 0.5f;
    const float top = rect.y - 0.5f, bottom = rect.Bottom() - 0.5f;
    return {{{left, top, z}, {right, top, z}, {right, bottom, z}, {left, bottom, z}}};
}

void DrawFilledRect(float x, float y, float width, float height, Color32 color);
void DrawRectOutline(float x, float y, float width, float height, Color32 color);
void DrawTexturedRect(float x, float y, float width, float height, Color32 tint, Texture* texture,
                      const QuadTexCoords& texCoords = kWholeTexture);

// These take their corners as they are: the half pixel is the caller's to subtract.
void ImmediateDrawColoredQuad(const QuadCorners& corners, const QuadColors& colors);
void ImmediateDrawQuadOutline(const QuadCorners& corners, const QuadColors& colors);
void ImmediateDrawTexturedQuad(const QuadCorners& corners, const QuadColors& colors, const QuadTexCoords& texCoords,
                               Texture* texture);

/// Three vertices to a triangle. As with quads, an axis whose texture coordinates stay within 0 to 1 is clamped, so
/// that the far edge of a stretched picture does not bleed in.
void ImmediateDrawTriangles(std::span<const ImmediateVertex> vertices, Texture* texture);

/// Two vertices to a line.
void ImmediateDrawLines(std::span<const ImmediateVertex> vertices);

}  // namespace orvandel
