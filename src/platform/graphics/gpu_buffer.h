#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/graphics/gpu_object.h"

namespace platform {

/// Vertices or indices: a zeroed, 16-byte-aligned copy in memory, which is uploaded when a draw finds it changed.
///
/// Any thread may make, fill or destroy it, but not while another is drawing from it.
class GpuBuffer {
public:
    explicit GpuBuffer(size_t size) : blocks((size + sizeof(Block) - 1) / sizeof(Block)), size(size) {}

    std::span<const std::byte> Bytes() const { return {reinterpret_cast<const std::byte*>(blocks.data()), size}; }

    /// Where element `first` begins; null unless it and `count` elements from there lie inside the buffer.
    std::byte* Elements(int first, int count, size_t elementSize) {
        if (first < 0 || count < 0 || (static_cast<size_t>(first) + count) * elementSize > size) return nullptr;
        return reinterpret_cast<std::byte*>(blocks.data()) + first * elementSize;
    }

    void MarkChanged() { stale = true; }

private:
    friend class Graphics;

    struct alignas(16) Block {
        std::byte bytes[16];
    };

    std::vector<Block> blocks;
    size_t size;
    bool stale = true;
    GpuObject buffer{GpuObject::Kind::Buffer};
};

}  // namespace platform
