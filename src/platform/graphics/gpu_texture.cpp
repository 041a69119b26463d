#include "platform/graphics/gpu_texture.h"

#include <algorithm>
#include <utility>

#include "platform/graphics/gl_entries.h"

namespace platform {

void GpuTexture::SetImage(int newWidth, int newHeight, std::vector<uint8_t> rgba) {
    std::scoped_lock guard(lock);
    width = newWidth;
    height = newHeight;
    pixels = std::move(rgba);
    stale = true;
}

void GpuTexture::Upload() {
    std::unique_lock guard(lock);
    std::vector<uint8_t> rgba = std::exchange(pixels, {});
    const int columns = std::max(Width(), 1);
    const int rows = std::max(Height(), 1);
    stale = false;
    guard.unlock();

    rgba.resize(static_cast<size_t>(columns) * rows * kBytesPerPixel);
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    // With one level allowed, the mip-mapping samplers suit a plain texture too.
    if (!options.mipmaps) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, columns, rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);

    // The size may have changed.
    framebuffer.Reset();
    depthSurface.Reset();
}

void GpuTexture::AttachToFramebuffer() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer.Name());
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Name(), 0);
    if (depthOwner) {
        const GLuint borrowed = depthOwner->depthSurface.Name();
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, borrowed);
        return;
    }
    if (!options.depth) return;

    glBindRenderbuffer(GL_RENDERBUFFER, depthSurface.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, std::max(Width(), 1), std::max(Height(), 1));
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthSurface.Name());
}

}  // namespace platform
