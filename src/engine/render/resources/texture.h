#pragma once

#include <mutex>

#include "engine/foundation/math/rect.h"
#include "engine/foundation/math/vector.h"
#include "engine/render/resources/resource_cache.h"
#include "platform/graphics/gpu_texture.h"
#include "platform/graphics/pipeline_state.h"

namespace orvandel {

class Image;

using platform::AddressMode;
using platform::Filter;
using platform::SamplerState;

/// A picture that shaders can sample, with its own addressing and filter. Most come from the `TextureManager`.
/// Any thread may make, fill and release one.
class Texture : public CachedResource {
public:
    using Options = platform::GpuTexture::Options;

    /// Transparent black.
    Texture(int width, int height, Options options = {}) : gpu(width, height, options) {}
    explicit Texture(const Image& image, Options options = {});
    struct DepthOf {
        Texture& owner;
    };
    /// A picture of the owner's size to draw into with the owner's depth and stencil. It keeps the owner alive.
    explicit Texture(DepthOf depth)
        : gpu(depth.owner.GetWidth(), depth.owner.GetHeight(), depth.owner.gpu), depthOwner(&depth.owner) {}

    int GetWidth() const { return gpu.Width(); }
    int GetHeight() const { return gpu.Height(); }
    Vector2 GetSize() const { return {static_cast<float>(GetWidth()), static_cast<float>(GetHeight())}; }

    /// Takes the image's size too.
    void SetImage(const Image& image);

    /// The texels outside which the picture is wholly transparent: all of it when that is not known, as for a target,
    /// and none for a picture that is transparent throughout.
    IntRect GetVisibleTexels() const;
    /// For a picture that something draws or copies into.
    void ForgetVisibleTexels();

    /// A new texture wraps and filters linearly.
    SamplerState GetSamplerState() const { return {addressU, addressV, filter}; }
    void SetAddressing(AddressMode both) { SetAddressing(both, both); }
    void SetAddressing(AddressMode u, AddressMode v);
    void SetFilter(Filter value) { filter = value; }

    platform::GpuTexture& Gpu() { return gpu; }

private:
    friend class TextureManager;

    /// Where the picture comes from, for a texture that is shared by name.
    struct Source {
        String file;
        std::once_flag reading;
        bool readable = true;
    };

    platform::GpuTexture gpu;
    /// Left, top, right and bottom, 16 bits each; all ones when not known.
    std::atomic<uint64_t> visibleTexels = ~uint64_t{0};
    Ref<Texture> depthOwner;
    Source source;
    // A loader may set these on a shared texture that is being drawn.
    std::atomic<AddressMode> addressU = AddressMode::Wrap;
    std::atomic<AddressMode> addressV = AddressMode::Wrap;
    std::atomic<Filter> filter = Filter::Linear;
};

}  // namespace orvandel
