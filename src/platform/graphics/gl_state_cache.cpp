#include "platform/graphics/gl_state_cache.h"

#include <algorithm>

#include "platform/graphics/gl_entries.h"

namespace platform {
namespace {

/// Stores `wanted` and says whether that was a change.
template <typename T>
bool Change(std::optional<T>& known, const T& wanted) {
    if (known == wanted) return false;
    known = wanted;
    return true;
}

void Enable(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

GLenum ToGl(Blend factor) {
    constexpr GLenum kFactors[] = {
        GL_ZERO,      GL_ONE,
        GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
        GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
        GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
        GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
    };
    return kFactors[static_cast<size_t>(factor) - 1];
}

GLenum ToGl(Compare compare) {
    return GL_NEVER + static_cast<GLenum>(compare) - 1;
}

GLenum ToGl(AddressMode mode) {
    return mode == AddressMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
}

GLenum ToGl(ComponentType type) {
    constexpr GLenum kTypes[] = {GL_FLOAT, GL_UNSIGNED_BYTE, GL_BYTE, GL_UNSIGNED_SHORT,
                                 GL_SHORT, GL_UNSIGNED_INT,  GL_INT};
    return kTypes[static_cast<size_t>(type)];
}

bool IsColor(size_t input) {
    return input == static_cast<size_t>(VertexInput::Color0) || input == static_cast<size_t>(VertexInput::Color1);
}

void FeedFromArray(size_t input, const VertexAttribute& attribute, uint32_t stride) {
    const auto location = static_cast<GLuint>(input);
    const bool packedColor = IsColor(input) && attribute.type == ComponentType::UInt8 && attribute.count == 4;
    const bool normalised =
        input > static_cast<size_t>(VertexInput::Position) && input < static_cast<size_t>(VertexInput::TexCoord0);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, packedColor ? GL_BGRA : attribute.count, ToGl(attribute.type), normalised,
                          static_cast<GLsizei>(stride), reinterpret_cast<const void*>(uintptr_t{attribute.offset}));
}

}  // namespace

GlStateCache::GlStateCache() {
    // Targets are stored upside down to OpenGL's mind, which turns our clockwise front faces round.
    glFrontFace(GL_CCW);
    glDisable(GL_DITHER);
}

GlStateCache::~GlStateCache() {
    glBindVertexArray(0);
    for (const auto& [key, array] : vertexArrays) glDeleteVertexArrays(1, &array.name);
}

void GlStateCache::SetPipeline(const PipelineState& wanted) {
    const auto differs = [&](auto... fields) { return !pipeline || ((*pipeline.*fields != wanted.*fields) || ...); };

    if (differs(&PipelineState::cull)) {
        Enable(GL_CULL_FACE, wanted.cull != Cull::None);
        glCullFace(wanted.cull == Cull::Clockwise ? GL_FRONT : GL_BACK);
    }
    if (differs(&PipelineState::depthTest)) Enable(GL_DEPTH_TEST, wanted.depthTest);
    if (differs(&PipelineState::depthWrite)) glDepthMask(wanted.depthWrite);
    if (differs(&PipelineState::depthFunc)) glDepthFunc(ToGl(wanted.depthFunc));
    if (differs(&PipelineState::blend)) Enable(GL_BLEND, wanted.blend);
    if (differs(&PipelineState::srcBlend, &PipelineState::destBlend)) {
        glBlendFunc(ToGl(wanted.srcBlend), ToGl(wanted.destBlend));
    }
    if (differs(&PipelineState::scissorTest)) Enable(GL_SCISSOR_TEST, wanted.scissorTest);
    if (differs(&PipelineState::scissor)) {
        const PixelRect& area = wanted.scissor;
        glScissor(area.x, area.y, std::max(area.width, 0), std::max(area.height, 0));
    }
    pipeline = wanted;
}

void GlStateCache::SetViewport(const PixelRect& area) {
    if (Change(viewport, area)) glViewport(area.x, area.y, area.width, area.height);
}

void GlStateCache::SetDrawFramebuffer(uint32_t name) {
    if (Change(bindings.drawFramebuffer, name)) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, name);
}

void GlStateCache::SetProgram(uint32_t name) {
    if (Change(bindings.program, name)) glUseProgram(name);
}

void GlStateCache::SetTexture(size_t unit, uint32_t name, const SamplerState& sampler) {
    if (Change(bindings.textures[unit], name)) {
        if (Change(bindings.activeUnit, unit)) glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, name);
    }
    if (Change(samplers[unit], sampler)) glBindSampler(static_cast<GLuint>(unit), SamplerObject(sampler));
}

void GlStateCache::SetVertices(uint32_t buffer, const VertexLayout& layout) {
    if (bindings.vertexArray && currentKey.buffer == buffer && currentKey.layout == layout) return;
    currentKey = {buffer, layout};
    auto found = vertexArrays.find(currentKey);
    if (found == vertexArrays.end()) {
        found = vertexArrays.emplace(currentKey, MakeVertexArray(currentKey)).first;
    } else {
        glBindVertexArray(found->second.name);
    }
    bindings.vertexArray = &found->second;

    for (size_t i = 0; i < kVertexInputCount; ++i) {
        if (layout.attributes[i].count != 0) {
            constantKnown[i] = false;
        } else if (!std::exchange(constantKnown[i], true)) {
            const float absent = IsColor(i) ? 1 : 0;
            glVertexAttrib4f(static_cast<GLuint>(i), absent, absent, absent, 1);
        }
    }
}

void GlStateCache::SetIndices(uint32_t buffer) {
    VertexArray& array = *bindings.vertexArray;
    if (Change(array.indices, buffer)) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

void GlStateCache::SetCopyTarget(uint32_t buffer) {
    if (Change(bindings.copyTarget, buffer)) glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
}

void GlStateCache::ForgetBuffers(std::span<const uint32_t> deleted) {
    if (deleted.empty()) return;
    ForgetBindings();
    for (auto entry = vertexArrays.begin(); entry != vertexArrays.end();) {
        if (std::ranges::find(deleted, entry->first.buffer) == deleted.end()) {
            entry->second.indices.reset();
            ++entry;
        } else {
            glDeleteVertexArrays(1, &entry->second.name);
            entry = vertexArrays.erase(entry);
        }
    }
}

GlStateCache::VertexArray GlStateCache::MakeVertexArray(const VertexArrayKey& key) {
    VertexArray array;
    glGenVertexArrays(1, &array.name);
    glBindVertexArray(array.name);
    // A new array reads no input from memory, so only the ones present need a word.
    glBindBuffer(GL_ARRAY_BUFFER, key.buffer);
    for (size_t i = 0; i < kVertexInputCount; ++i) {
        if (key.layout.attributes[i].count != 0) FeedFromArray(i, key.layout.attributes[i], key.layout.stride);
    }
    return array;
}

size_t GlStateCache::KeyHash::operator()(const VertexArrayKey& key) const {
    // One buffer may be read with several layouts, so every field counts.
    uint64_t hash = (uint64_t{key.buffer} << 32) ^ key.layout.stride;
    for (const VertexAttribute& attribute : key.layout.attributes) {
        hash = hash * 0x100000001b3u ^ (uint64_t{attribute.offset} << 16 | uint64_t{attribute.count} << 8 |
                                        static_cast<uint64_t>(attribute.type));
    }
    return static_cast<size_t>(hash);
}

uint32_t GlStateCache::SamplerObject(const SamplerState& state) {
    for (const auto& [existing, name] : samplerObjects) {
        if (existing == state) return name;
    }
    const bool smooth = state.filter == Filter::Linear;
    GLuint name = 0;
    glGenSamplers(1, &name);
    glSamplerParameteri(name, GL_TEXTURE_WRAP_S, ToGl(state.addressU));
    glSamplerParameteri(name, GL_TEXTURE_WRAP_T, ToGl(state.addressV));
    glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    samplerObjects.emplace_back(state, name);
    return name;
}

}  // namespace platform
