#pragma once

#include <cstddef>
#include <span>

#include "engine/render/device/render_state.h"
#include "engine/render/resources/vertex_types.h"

namespace orvandel {

class GpuShader;
class ShaderMaterial;

/// Draws vertices that are made up on the spot, with any shader. Main thread only, and one batch at a time.
class ImmediateBatch {
public:
    /// Returns room for the vertices, for the caller to fill before `End`. The shader and the material, which may be
    /// null, are borrowed until then.
    template <class Vertex = ImmediateVertex>
    static std::span<Vertex> Begin(GpuShader& shader, ShaderMaterial* material, const VertexDeclaration& declaration,
                                   PrimitiveType type, int vertexCount, int primitiveCount) {
        std::byte* memory = Reserve(shader, material, declaration, type, vertexCount * sizeof(Vertex), primitiveCount);
        return {reinterpret_cast<Vertex*>(memory), static_cast<size_t>(vertexCount)};
    }

    /// Draws at once.
    static void End();

    /// Both steps in one, for vertices that are at hand in an array or a vector.
    template <class Vertices>
    static void Draw(GpuShader& shader, ShaderMaterial* material, const VertexDeclaration& declaration,
                     PrimitiveType type, const Vertices& vertices) {
        DrawBytes(shader, material, declaration, type, std::as_bytes(std::span(vertices)));
    }

private:
    static std::byte* Reserve(GpuShader& shader, ShaderMaterial* material, const VertexDeclaration& declaration,
                              PrimitiveType type, size_t size, int primitiveCount);
    static void DrawBytes(GpuShader& shader, ShaderMaterial* material, const VertexDeclaration& declaration,
                          PrimitiveType type, std::span<const std::byte> vertices);
};

}  // namespace orvandel
