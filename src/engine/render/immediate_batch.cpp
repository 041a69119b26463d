#include "engine/render/immediate_batch.h"

#include <algorithm>
#include <utility>

#include "engine/render/device/render_device.h"

namespace orvandel {
namespace {

struct OpenBatch : Singleton<OpenBatch> {
    GpuShader* shader = nullptr;
    ShaderMaterial* material = nullptr;
    VertexDeclaration declaration;
    PrimitiveType type = PrimitiveType::TriangleList;
    /// Only ever grows.
    std::vector<std::byte> memory;
    size_t usedSize = 0;
};

uint32_t CountPrimitives(PrimitiveType type, uint32_t vertexCount) {
    const uint32_t forFirst = platform::CountVertices(type, 1);
    const uint32_t forEachFurther = platform::CountVertices(type, 2) - forFirst;
    return vertexCount < forFirst ? 0 : 1 + (vertexCount - forFirst) / forEachFurther;
}

}  // namespace

std::byte* ImmediateBatch::Reserve(GpuShader& shader, ShaderMaterial* material, const VertexDeclaration& declaration,
                                   PrimitiveType type, size_t size, int primitiveCount) {
    OpenBatch& batch = OpenBatch::Instance();
    batch.shader = &shader;
    batch.material = material;
    batch.declaration = declaration;
    batch.type = type;
    batch.usedSize = std::min(size, size_t{platform::CountVertices(type, primitiveCount)} * declaration.stride);
    batch.memory.resize(std::max(size, batch.memory.size()));
    return batch.memory.data();
}

void ImmediateBatch::End() {
    OpenBatch& batch = OpenBatch::Instance();
    GpuShader* shader = std::exchange(batch.shader, nullptr);
    if (!shader) return;
    DrawBytes(*shader, batch.material, batch.declaration, batch.type, std::span(batch.memory).first(batch.usedSize));
}

void ImmediateBatch::DrawBytes(GpuShader& shader, ShaderMaterial* material, const VertexDeclaration& declaration,
                               PrimitiveType type, std::span<const std::byte> vertices) {
    if (vertices.empty()) return;
    const auto vertexCount = static_cast<uint32_t>(vertices.size() / declaration.stride);
    RenderDevice::Instance().Draw(shader, material,
                                  {.layout = &declaration,
                                   .vertices = vertices,
                                   .primitiveType = type,
                                   .primitiveCount = CountPrimitives(type, vertexCount)});
}

}  // namespace orvandel
