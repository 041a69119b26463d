#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "platform/graphics/gpu_object.h"

namespace platform {

/// The next smaller level of an RGBA8 picture of `width` x `height` pixels: max(1, side / 2) on each side. Each
/// pixel is the mean of the part of the picture that it covers, so an odd side's last row or column weighs as much
/// as any other; a side of 1 stays as it is.
std::vector<uint8_t> HalveRgba(int width, int height, std::span<const uint8_t> rgba);

/// An RGBA8 picture with row 0 on top, which can be sampled, drawn into and copied.
///
/// Any thread may make it, fill it or destroy it. The pixels wait in memory until `Graphics` first needs them.
class GpuTexture {
public:
    static constexpr int kBytesPerPixel = 4;

    struct Options {
        /// Gives it every smaller level down to 1 x 1, made from the pixels that it is given, or by the GPU from
        /// a picture copied into it.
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

    /// The index of the 1 x 1 level of a picture of this size.
    static int LastLevel(int width, int height);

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
    /// Level 0 and, for a mip-mapped picture given its pixels, every smaller one down to 1 x 1.
    std::vector<std::vector<uint8_t>> levels;
    std::atomic<bool> stale = true;

    GpuObject texture{GpuObject::Kind::Texture};
    GpuObject framebuffer{GpuObject::Kind::Framebuffer};
    GpuObject depthSurface{GpuObject::Kind::Renderbuffer};
};

}  // namespace platform
