#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/graphics/pipeline_state.h"
#include "platform/graphics/vertex_layout.h"

namespace platform {

class GlStateCache;
class GpuBuffer;
class GpuProgram;
class GpuTexture;

constexpr size_t kSamplerCount = 8;

struct TextureBinding {
    GpuTexture* texture = nullptr;
    SamplerState sampler;
};

/// What a draw reads: vertices from `vertexBuffer`, or from `vertices` when there is none, and optionally indices.
struct Geometry {
    const VertexLayout* layout = nullptr;
    GpuBuffer* vertexBuffer = nullptr;
    std::span<const std::byte> vertices;
    GpuBuffer* indexBuffer = nullptr;
    uint32_t bytesPerIndex = 2;
    uint32_t baseVertex = 0;
    uint32_t firstIndex = 0;
    PrimitiveType primitiveType = PrimitiveType::TriangleList;
    uint32_t primitiveCount = 0;
};

/// Everything about one draw. Nothing carries over from the one before, except the program's uniforms.
struct DrawCall {
    GpuTexture* target = nullptr;
    PixelRect viewport;
    PipelineState state;
    GpuProgram* program = nullptr;
    /// One for each sampler of the program, none of them null.
    std::span<const TextureBinding> textures;
    Geometry geometry;
};

/// The surfaces to clear, each with its value. Depth and stencil are passed over on a target that has none.
struct ClearValues {
    std::optional<std::array<float, 4>> color;
    std::optional<float> depth;
    std::optional<int> stencil;
};

/// The OpenGL 3.3 backend. It needs a window's context for all its life, and belongs to the main thread.
class Graphics {
public:
    Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();

    /// Draws nothing with a program that has not been linked successfully.
    void Draw(const DrawCall& call);

    /// Clears an area, whatever the write masks of the last draw.
    void Clear(GpuTexture& target, const PixelRect& area, const ClearValues& values);

    /// Copies the colour of one whole texture over another, stretching if their sizes differ.
    void Copy(GpuTexture& source, GpuTexture& destination);

    /// Fills `rgba`, which has room for all the pixels, top row first. Waits for the GPU.
    void ReadPixels(GpuTexture& source, std::span<uint8_t> rgba);

    /// Paints the window black and the picture over `area` of it, ready for `Window::Swap`.
    void Present(GpuTexture& picture, const PixelRect& area, int windowHeight);

    /// Waits until the driver has done everything issued so far.
    void Finish();

    /// Uploads a changed texture now rather than in the first draw that needs it.
    void Upload(GpuTexture& texture);

    /// Returns the driver's complaint, or nothing on success.
    std::string Link(GpuProgram& program);

    /// Deletes the objects of resources that have died since the last call.
    void CollectGarbage();

    uint64_t UploadCount() const { return uploadCount; }

    /// The vertex arrays kept: one for each buffer, and layout, that has been drawn and still lives, and each holds
    /// on to its buffer's memory in the driver.
    size_t VertexArrayCount() const;

private:
    uint32_t FramebufferOf(GpuTexture& texture);
    uint32_t UploadedName(GpuBuffer& buffer);
    void UseProgram(const DrawCall& call);
    void Issue(const Geometry& geometry);

    std::unique_ptr<GlStateCache> cache;
    /// Holds the vertices of draws that bring no buffer.
    uint32_t streamBuffer = 0;
    uint64_t uploadCount = 0;
};

}  // namespace platform
