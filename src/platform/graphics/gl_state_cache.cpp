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

void SetAttribute(VertexInput input, const VertexAttribute& attribute, uint32_t stride) {
    const auto location = static_cast<GLuint>(input);
    const bool isColor = input == VertexInput::Color0 || input == VertexInput::Color1;
    if (attribute.count == 0) {
        // OpenGL forgets this value whenever the attribute is fed from an array.
        const float absent = isColor ? 1 : 0;
        glDisableVertexAttribArray(location);
        glVertexAttrib4f(location, absent, absent, absent, 1);
        return;
    }
    const bool packedColor = isColor && attribute.type == ComponentType::UInt8 && attribute.count == 4;
    const bool normalised = input > VertexInput::Position && input < VertexInput::TexCoord0;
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
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, name);
    }
    if (Change(samplers[unit], sampler)) glBindSampler(static_cast<GLuint>(unit), SamplerObject(sampler));
}

void GlStateCache::SetVertices(uint32_t buffer, const VertexLayout& layout) {
    if (bindings.vertexBuffer == buffer && bindings.layout == layout) return;
    const bool known = bindings.vertexBuffer.has_value();

    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (size_t i = 0; i < kVertexInputCount; ++i) {
        const bool stillAbsent = known && layout.attributes[i].count == 0 && bindings.layout.attributes[i].count == 0;
        if (!stillAbsent) SetAttribute(static_cast<VertexInput>(i), layout.attributes[i], layout.stride);
    }
    bindings.vertexBuffer = buffer;
    bindings.layout = layout;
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
