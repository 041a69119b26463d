#pragma once

#include "engine/render/device/render_state.h"

namespace orvandel {

class GpuShader;
class IndexBuffer;
class RenderObject;
class ShaderMaterial;
class VertexBuffer;

/// A run of primitives in a mesh's buffers, which it borrows.
struct DrawRecord {
    VertexBuffer* vertexBuffer = nullptr;
    IndexBuffer* indexBuffer = nullptr;
    PrimitiveType primitiveType = PrimitiveType::TriangleList;
    int baseVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int primitiveCount = 0;
};

/// What render objects draw through.
class RendererInterface {
public:
    virtual ~RendererInterface() = default;

    virtual void Render(RenderObject& object) = 0;
    virtual void DrawIndexed(GpuShader& shader, ShaderMaterial* material, const DrawRecord& record) = 0;

    /// For a mesh without indices, which only a renderer that understands its extra data could draw.
    virtual void DrawUnindexed(GpuShader& /*shader*/, ShaderMaterial* /*material*/, const void* /*extraData*/) {}
};

/// Draws at once, through the `RenderDevice`.
class ImmediateRenderer : public RendererInterface {
public:
    void Render(RenderObject& object) override;
    void DrawIndexed(GpuShader& shader, ShaderMaterial* material, const DrawRecord& record) override;
};

/// The renderer that `RenderObject::Submit` uses: the one that has been set, or else an `ImmediateRenderer`.
RendererInterface& GetDefaultRenderer();

/// The renderer is borrowed until null is set.
void SetDefaultRenderer(RendererInterface* renderer);

}  // namespace orvandel
