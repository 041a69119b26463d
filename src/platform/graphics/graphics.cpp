#include "platform/graphics/graphics.h"

#include <utility>

#include "platform/graphics/gl_entries.h"
#include "platform/graphics/gl_state_cache.h"
#include "platform/graphics/gpu_buffer.h"
#include "platform/graphics/gpu_program.h"
#include "platform/graphics/gpu_texture.h"

namespace platform {
namespace {

GLenum ToGl(PrimitiveType type) {
    constexpr GLenum kModes[] = {GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
    return kModes[static_cast<size_t>(type) - 1];
}

// Filling through the copy binding leaves the vertex and index bindings alone.
void Fill(GlStateCache& cache, GLuint buffer, std::span<const std::byte> bytes, GLenum usage) {
    cache.SetCopyTarget(buffer);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), usage);
}

GLenum BlitFilter(const GpuTexture& source, int width, int height) {
    return source.Width() == width && source.Height() == height ? GL_NEAREST : GL_LINEAR;
}

}  // namespace

Graphics::Graphics() : cache(std::make_unique<GlStateCache>()) {
    glGenBuffers(1, &streamBuffer);
}

Graphics::~Graphics() {
    GpuObject::DeleteQueued();
    GpuObject::ForgetContext();
    cache.reset();
    glDeleteBuffers(1, &streamBuffer);
}

void Graphics::Draw(const DrawCall& call) {
    if (!call.program->linked || call.viewport.width <= 0 || call.viewport.height <= 0) return;

    // Uploads disturb the bindings, so they all come first.
    for (const TextureBinding& binding : call.textures) Upload(*binding.texture);
    cache->SetDrawFramebuffer(FramebufferOf(*call.target));
    cache->SetViewport(call.viewport);
    cache->SetPipeline(call.state);
    for (size_t unit = 0; unit < call.textures.size(); ++unit) {
        cache->SetTexture(unit, call.textures[unit].texture->texture.Name(), call.textures[unit].sampler);
    }
    UseProgram(call);
    Issue(call.geometry);
}

void Graphics::UseProgram(const DrawCall& call) {
    GpuProgram& program = *call.program;
    const Compare alphaFunc = call.state.alphaTest ? call.state.alphaFunc : Compare::Always;

    // Clip space is two units across, so one over the size is half a pixel.
    program.epilogue.halfPixel.Set(std::array{1.0f / call.viewport.width, 1.0f / call.viewport.height});
    program.epilogue.alphaRef.Set(std::array{static_cast<float>(call.state.alphaRef)});
    program.epilogue.alphaPasses.Set(std::array{static_cast<float>(alphaFunc) - 1});
    const AlphaTesting variant = alphaFunc == Compare::Always ? AlphaTesting::Off : AlphaTesting::On;
    cache->SetProgram(program.programs[static_cast<size_t>(variant)].Name());
    program.UploadUniforms(variant);
}

void Graphics::Issue(const Geometry& geometry) {
    if (!geometry.vertexBuffer) Fill(*cache, streamBuffer, geometry.vertices, GL_STREAM_DRAW);
    cache->SetVertices(geometry.vertexBuffer ? UploadedName(*geometry.vertexBuffer) : streamBuffer, *geometry.layout);

    const GLenum mode = ToGl(geometry.primitiveType);
    const auto count = static_cast<GLsizei>(CountVertices(geometry.primitiveType, geometry.primitiveCount));
    const auto baseVertex = static_cast<GLint>(geometry.baseVertex);
    if (!geometry.indexBuffer) {
        glDrawArrays(mode, baseVertex, count);
        return;
    }
    const uintptr_t offset = uintptr_t{geometry.firstIndex} * geometry.bytesPerIndex;
    cache->SetIndices(UploadedName(*geometry.indexBuffer));
    glDrawElementsBaseVertex(mode, count, geometry.bytesPerIndex == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(offset), baseVertex);
}

void Graphics::Clear(GpuTexture& target, const PixelRect& area, const ClearValues& values) {
    const bool whole = area == PixelRect{0, 0, target.Width(), target.Height()};
    cache->SetDrawFramebuffer(FramebufferOf(target));
    cache->SetPipeline({.depthWrite = true, .scissorTest = !whole, .scissor = area});

    GLbitfield surfaces = 0;
    if (const auto& color = values.color) {
        glClearColor((*color)[0], (*color)[1], (*color)[2], (*color)[3]);
        surfaces |= GL_COLOR_BUFFER_BIT;
    }
    if (values.depth) {
        glClearDepth(*values.depth);
        surfaces |= GL_DEPTH_BUFFER_BIT;
    }
    if (values.stencil) {
        glClearStencil(*values.stencil);
        surfaces |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(surfaces);
}

void Graphics::Copy(GpuTexture& source, GpuTexture& destination) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FramebufferOf(source));
    cache->SetDrawFramebuffer(FramebufferOf(destination));
    cache->SetPipeline({.scissorTest = false});
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, destination.Width(), destination.Height(),
                      GL_COLOR_BUFFER_BIT, BlitFilter(source, destination.Width(), destination.Height()));

    if (destination.options.mipmaps) {
        glBindTexture(GL_TEXTURE_2D, destination.texture.Name());
        glGenerateMipmap(GL_TEXTURE_2D);
        cache->ForgetBindings();
    }
}

void Graphics::ReadPixels(GpuTexture& source, std::span<uint8_t> rgba) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FramebufferOf(source));
    glReadPixels(0, 0, source.Width(), source.Height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

void Graphics::Present(GpuTexture& picture, const PixelRect& area, int windowHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FramebufferOf(picture));
    cache->SetDrawFramebuffer(0);
    cache->SetPipeline({.scissorTest = false});
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    // The window counts its rows from the bottom. The picture's alpha is a mask of ours, not for the compositor.
    const int top = windowHeight - area.y;
    glBlitFramebuffer(0, 0, picture.Width(), picture.Height(), area.x, top, area.x + area.width, top - area.height,
                      GL_COLOR_BUFFER_BIT, BlitFilter(picture, area.width, area.height));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Graphics::Finish() {
    glFinish();
}

void Graphics::Upload(GpuTexture& texture) {
    if (!texture.NeedsUpload()) return;
    texture.Upload();
    cache->ForgetBindings();
    ++uploadCount;
}

std::string Graphics::Link(GpuProgram& program) {
    cache->ForgetBindings();
    return program.Link();
}

void Graphics::CollectGarbage() {
    const GpuObject::Deleted deleted = GpuObject::DeleteQueued();
    if (deleted.any) cache->ForgetBindings();
    cache->ForgetBuffers(deleted.buffers);
}

size_t Graphics::VertexArrayCount() const {
    return cache->VertexArrayCount();
}

uint32_t Graphics::FramebufferOf(GpuTexture& texture) {
    Upload(texture);
    if (texture.depthOwner) FramebufferOf(*texture.depthOwner);
    if (!texture.framebuffer.Exists()) {
        texture.AttachToFramebuffer();
        cache->ForgetBindings();
        if (texture.options.depth) {
            cache->SetPipeline({.depthWrite = true});
            glClearBufferfi(GL_DEPTH_STENCIL, 0, 1, 0);
        }
    }
    return texture.framebuffer.Name();
}

uint32_t Graphics::UploadedName(GpuBuffer& buffer) {
    if (std::exchange(buffer.stale, false)) {
        const GLenum usage = buffer.buffer.Exists() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        Fill(*cache, buffer.buffer.Name(), buffer.Bytes(), usage);
    }
    return buffer.buffer.Name();
}

}  // namespace platform
