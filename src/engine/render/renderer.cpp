#include "engine/render/renderer.h"

#include "engine/render/device/render_device.h"
#include "engine/render/render_object.h"
#include "engine/render/resources/index_buffer.h"
#include "engine/render/resources/vertex_buffer.h"

namespace orvandel {
namespace {

struct DefaultRenderer : Singleton<DefaultRenderer> {
    RendererInterface* chosen = nullptr;
    ImmediateRenderer fallback;
};

}  // namespace

void ImmediateRenderer::Render(RenderObject& object) {
    object.Render(*this);
}

void ImmediateRenderer::DrawIndexed(GpuShader& shader, ShaderMaterial* material, const DrawRecord& record) {
    RenderDevice::Instance().Draw(shader, material,
                                  {.layout = &record.vertexBuffer->GetDeclaration(),
                                   .vertexBuffer = &record.vertexBuffer->Gpu(),
                                   .indexBuffer = &record.indexBuffer->Gpu(),
                                   .bytesPerIndex = static_cast<uint32_t>(record.indexBuffer->GetBytesPerIndex()),
                                   .baseVertex = static_cast<uint32_t>(record.baseVertex),
                                   .firstIndex = static_cast<uint32_t>(record.firstIndex),
                                   .primitiveType = record.primitiveType,
                                   .primitiveCount = static_cast<uint32_t>(record.primitiveCount)});
}

RendererInterface& GetDefaultRenderer() {
    DefaultRenderer& renderer = DefaultRenderer::Instance();
    return renderer.chosen ? *renderer.chosen : renderer.fallback;
}

void SetDefaultRenderer(RendererInterface* renderer) {
    DefaultRenderer::Instance().chosen = renderer;
}

}  // namespace orvandel
