#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/foundation/ref.h"
#include "engine/render/resources/vertex_format.h"
#include "platform/graphics/gpu_buffer.h"

namespace orvandel {

/// The vertices of a mesh. Any thread may make, fill and release one, but not while another is drawing it.
class VertexBuffer : public ReferenceCounted {
public:
    /// A mesh that is rewritten every frame takes a second buffer, and swaps between the two.
    VertexBuffer(VertexFormat format, int vertexCount, bool secondBuffer = false);

    const VertexFormat& GetFormat() const { return format; }
    const VertexDeclaration& GetDeclaration() const { return declaration; }
    int GetVertexCount() const { return vertexCount; }
    int GetStride() const { return static_cast<int>(declaration.stride); }

    /// The current buffer from vertex `first` on, with what it held; vertex 0 is 16-byte aligned. A count of 0 means
    /// all the rest. Null for a range that is not inside the buffer.
    std::byte* Lock(int first = 0, int count = 0);
    void Unlock() { Gpu().MarkChanged(); }

    /// The current buffer, for reading.
    std::span<const std::byte> GetData() const { return buffers[current].Bytes(); }

    /// Makes the other buffer the one that is locked and drawn. Does nothing without a second buffer.
    void SwapBuffers() { current = hasSecondBuffer ? 1 - current : 0; }

    platform::GpuBuffer& Gpu() { return buffers[current]; }

private:
    VertexFormat format;
    VertexDeclaration declaration;
    int vertexCount;
    bool hasSecondBuffer;
    std::array<platform::GpuBuffer, 2> buffers;
    size_t current = 0;
};

}  // namespace orvandel
