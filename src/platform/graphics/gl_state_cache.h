#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/graphics/graphics.h"

namespace platform {

/// Remembers what OpenGL was last told, and tells it only what differs. Private to the backend.
///
/// Each pairing of a vertex buffer and a layout gets a vertex array of its own, made on first use, which then holds
/// the attribute pointers and the index binding: changing mesh is one bind. The arrays read buffers by name, so they
/// must hear of every buffer that is deleted (`ForgetBuffers`).
class GlStateCache {
public:
    GlStateCache();
    GlStateCache(const GlStateCache&) = delete;
    GlStateCache& operator=(const GlStateCache&) = delete;
    /// Needs the context still.
    ~GlStateCache();

    void SetPipeline(const PipelineState& wanted);
    void SetViewport(const PixelRect& area);
    void SetDrawFramebuffer(uint32_t name);
    void SetProgram(uint32_t name);
    void SetTexture(size_t unit, uint32_t name, const SamplerState& sampler);
    void SetVertices(uint32_t buffer, const VertexLayout& layout);
    /// The index buffer of the vertices last set.
    void SetIndices(uint32_t buffer);
    /// The binding through which buffers are filled, which no draw reads.
    void SetCopyTarget(uint32_t buffer);

    /// To be called after binding behind the cache's back, and after deleting objects, whose names are reused.
    void ForgetBindings() { bindings = {}; }

    /// To be called after deleting buffers: the vertex arrays that read them go, and since a deleted name may come
    /// back as another buffer, no array's index binding is trusted any more.
    void ForgetBuffers(std::span<const uint32_t> deleted);

    size_t VertexArrayCount() const { return vertexArrays.size(); }

private:
    struct VertexArrayKey {
        uint32_t buffer = 0;
        VertexLayout layout;

        bool operator==(const VertexArrayKey&) const = default;
    };
    struct KeyHash {
        size_t operator()(const VertexArrayKey& key) const;
    };
    struct VertexArray {
        uint32_t name = 0;
        std::optional<uint32_t> indices;
    };

    struct Bindings {
        std::optional<uint32_t> drawFramebuffer;
        std::optional<uint32_t> program;
        std::optional<size_t> activeUnit;
        std::array<std::optional<uint32_t>, kSamplerCount> textures;
        std::optional<uint32_t> copyTarget;
        /// Points into `vertexArrays`.
        VertexArray* vertexArray = nullptr;
    };

    VertexArray MakeVertexArray(const VertexArrayKey& key);
    uint32_t SamplerObject(const SamplerState& state);

    Bindings bindings;
    std::optional<PipelineState> pipeline;
    std::optional<PixelRect> viewport;
    std::array<std::optional<SamplerState>, kSamplerCount> samplers;
    /// At most eight, which go with the context.
    std::vector<std::pair<SamplerState, uint32_t>> samplerObjects;
    std::unordered_map<VertexArrayKey, VertexArray, KeyHash> vertexArrays;
    /// What `bindings.vertexArray` reads, so that a repeat costs no look-up.
    VertexArrayKey currentKey;
    /// Whether each input's constant, which a vertex without it reads, is still the one set: OpenGL forgets it
    /// whenever that input is fed from an array.
    std::array<bool, kVertexInputCount> constantKnown{};
};

}  // namespace platform
