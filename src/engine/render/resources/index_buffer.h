#pragma once

#include <cstddef>
#include <span>

#include "engine/foundation/ref.h"
#include "platform/graphics/gpu_buffer.h"

namespace orvandel {

/// The values are bytes per index.
enum class IndexFormat { UInt16 = 2, UInt32 = 4 };

/// The indices of a mesh. Any thread may make, fill and release one, but not while another is drawing it.
class IndexBuffer : public ReferenceCounted {
public:
    IndexBuffer(IndexFormat format, int indexCount)
        : format(format), indexCount(indexCount), buffer(static_cast<size_t>(format) * indexCount) {}

    int GetIndexCount() const { return indexCount; }
    int GetBytesPerIndex() const { return static_cast<int>(format); }

    /// As `VertexBuffer::Lock`.
    std::byte* Lock(int first = 0, int count = 0) { return buffer.Elements(first, count, GetBytesPerIndex()); }
    void Unlock() { buffer.MarkChanged(); }

    std::span<const std::byte> GetData() const { return buffer.Bytes(); }

    platform::GpuBuffer& Gpu() { return buffer; }

private:
    IndexFormat format;
    int indexCount;
    platform::GpuBuffer buffer;
};

}  // namespace orvandel
