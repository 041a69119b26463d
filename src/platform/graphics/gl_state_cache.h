#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/graphics/graphics.h"

namespace platform {

/// Remembers what OpenGL was last told, and tells it only what differs. Private to the backend.
class GlStateCache {
public:
    GlStateCache();

    void SetPipeline(const PipelineState& wanted);
    void SetViewport(const PixelRect& area);
    void SetDrawFramebuffer(uint32_t name);
    void SetProgram(uint32_t name);
    void SetTexture(size_t unit, uint32_t name, const SamplerState& sampler);
    void SetVertices(uint32_t buffer, const VertexLayout& layout);

    /// To be called after binding behind the cache's back, and after deleting objects, whose names are reused.
    void ForgetBindings() { bindings = {}; }

private:
    struct Bindings {
        std::optional<uint32_t> drawFramebuffer;
        std::optional<uint32_t> program;
        std::array<std::optional<uint32_t>, kSamplerCount> textures;
        std::optional<uint32_t> vertexBuffer;
        VertexLayout layout;
    };

    uint32_t SamplerObject(const SamplerState& state);

    Bindings bindings;
    std::optional<PipelineState> pipeline;
    std::optional<PixelRect> viewport;
    std::array<std::optional<SamplerState>, kSamplerCount> samplers;
    /// At most eight, which go with the context.
    std::vector<std::pair<SamplerState, uint32_t>> samplerObjects;
};

}  // namespace platform
