#include "engine/render/resources/vertex_buffer.h"

namespace orvandel {

VertexBuffer::VertexBuffer(VertexFormat vertexFormat, int vertexCount, bool secondBuffer)
    : format(std::move(vertexFormat)),
      declaration(format.CreateDeclaration()),
      vertexCount(vertexCount),
      hasSecondBuffer(secondBuffer),
      buffers{platform::GpuBuffer(size_t{declaration.stride} * vertexCount),
              platform::GpuBuffer(secondBuffer ? size_t{declaration.stride} * vertexCount : 0)} {}

std::byte* VertexBuffer::Lock(int first, int count) {
    return Gpu().Elements(first, count, declaration.stride);
}

}  // namespace orvandel
