#pragma once

#include <memory>

#include "engine/foundation/math/rect.h"
#include "engine/render/resources/texture.h"

namespace orvandel {

class RenderWindow;

/// An RGBA picture to draw into, whose colour, alpha and depth stay until they are cleared. Any thread may make and
/// destroy one; the rest is for the main thread.
class RenderTarget : NonCopyable {
public:
    enum class Depth { Without, With };

    RenderTarget(int width, int height, Depth depth = Depth::Without)
        : texture(MakeRef<Texture>(width, height, Texture::Options{.depth = depth == Depth::With})) {}

    /// Names a target whose depth and stencil another borrows.
    struct DepthOf {
        const RenderTarget& owner;
    };

    /// Of the owner's size, with a picture of its own but the owner's depth and stencil, which the owner keeps. Drawing
    /// into it is drawing into the owner's scene with the colour put aside.
    explicit RenderTarget(DepthOf depth) : texture(MakeRef<Texture>(Texture::DepthOf{*depth.owner.texture})) {}
    /// Such a target on the window's depth: a scene drawn into it is hidden by what the window shows nearer.
    static std::unique_ptr<RenderTarget> RenderTargetWithWindow(const RenderWindow& window);

    int GetWidth() const { return texture->GetWidth(); }
    int GetHeight() const { return texture->GetHeight(); }

    /// Draws go here, over the whole picture, until another target is bound.
    void Bind();

    /// Ends a pass. The target stays bound, since one always must be; `ScopedRenderTarget` goes back to the one before.
    void Unbind();

    /// The picture itself, so it must not be sampled by a draw into this target.
    const Ref<Texture>& GetTexture() const { return texture; }

    /// Copies the picture over all of `destination`, on the GPU.
    void ReadBack(Texture& destination);

private:
    Ref<Texture> texture;
};

/// The back buffer: a target with depth that is shown at the end of each frame, and a copy of it for shaders to sample.
class RenderWindow : public RenderTarget {
public:
    RenderWindow(int width, int height)
        : RenderTarget(width, height, Depth::With), resolved(MakeRef<Texture>(width, height)) {}

    /// Says that the copy is out of date. Most requests are never followed up, so the copy is only made when it is
    /// next taken: take it before drawing on.
    void RequestResolve() { resolveRequested = true; }

    /// Makes the copy now.
    void ResolveBackBuffer();

    const Ref<Texture>& GetResolvedTexture();

private:
    Ref<Texture> resolved;
    bool resolveRequested = false;
};

inline std::unique_ptr<RenderTarget> RenderTarget::RenderTargetWithWindow(const RenderWindow& window) {
    return std::make_unique<RenderTarget>(DepthOf{window});
}

/// Binds a target, and at the end of the scope goes back to the target and viewport of before.
class ScopedRenderTarget : NonCopyable {
public:
    [[nodiscard]] explicit ScopedRenderTarget(RenderTarget& target);
    ~ScopedRenderTarget();

private:
    Ref<Texture> previous;
    IntRect previousViewport;
};

}  // namespace orvandel
