#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/graphics/gpu_object.h"

namespace platform {

/// An RGBA8 picture with row 0 on top, which can be sampled, drawn into and copied.
///
/// Any thread may make it, fill it or destroy it. The pixels wait in memory until `Graphics` first needs them.
class GpuTexture {
public:
    static constexpr int kBytesPerPixel = 4;

    struct Options {
        bool mipmaps = false;
        /// Gives it a 24-bit depth and 8-bit stencil surface for when it is drawn into.
        bool depth = false;
    };

    /// Transparent black until it is filled.
    GpuTexture(int width, int height, Options options) : width(width), height(height), options(options) {}

    /// Draws into a picture of its own, but tests against and writes the depth and stencil of `depthOwner`, which has
    /// them, is of the same size, keeps it, and outlives this one. A pass can so put its colour aside without a copy.
    GpuTexture(int width, int height, GpuTexture& depthOwner)
        : width(width), height(height), options{}, depthOwner(&depthOwner) {}

    int Width() const { return width; }
    int Height() const { return height; }

    /// Replaces the picture. `rgba` holds width x height pixels, or none for transparent black.
    void SetImage(int newWidth, int newHeight, std::vector<uint8_t> rgba);

    bool NeedsUpload() const { return stale; }

private:
    friend class Graphics;

    // Both leave bindings changed. The depth owner's framebuffer must exist before this one's is attached.
    void Upload();
    void AttachToFramebuffer();

    std::atomic<int> width;
    std::atomic<int> height;
    const Options options;
    GpuTexture* const depthOwner = nullptr;

    std::mutex lock;
    std::vector<uint8_t> pixels;
    std::atomic<bool> stale = true;

    GpuObject texture{GpuObject::Kind::Texture};
    GpuObject framebuffer{GpuObject::Kind::Framebuffer};
    GpuObject depthSurface{GpuObject::Kind::Renderbuffer};
};

}  // namespace platform
