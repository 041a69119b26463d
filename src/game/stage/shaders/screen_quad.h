#pragma once

#include "engine/render/immediate_batch.h"
#include "engine/render/immediate_draw.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Covers a rectangle of pixels, with a shader of the caller's choice. The declaration is of an `ImmediateVertex`.
inline void DrawScreenQuad(GpuShader& shader, ShaderMaterial* material, const FloatRect& pixels,
                           const FloatRect& texCoords = {0, 0, 1, 1}, Color32 color = Color32::kWhite,
                           const VertexDeclaration& declaration = ImmediateVertex::Declaration()) {
    const QuadCorners corners = RectToQuadCorners(pixels);
    const ImmediateVertex strip[] = {
        {corners[0], color, {texCoords.x, texCoords.y}},
        {corners[1], color, {texCoords.Right(), texCoords.y}},
        {corners[3], color, {texCoords.x, texCoords.Bottom()}},
        {corners[2], color, {texCoords.Right(), texCoords.Bottom()}},
    };
    ImmediateBatch::Draw(shader, material, declaration, PrimitiveType::TriangleStrip, strip);
}

}  // namespace tavrolo
