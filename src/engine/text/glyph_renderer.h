#pragma once

#include <span>
#include <vector>

#include "engine/render/resources/vertex_types.h"
#include "engine/render/shaders/gpu_shader.h"
#include "engine/render/shaders/shader_material.h"
#include "engine/text/text_layout.h"

namespace orvandel {

/// Holds the font pages and draws laid-out glyphs from them, blended and on top of whatever is there.
class GlyphRenderer : NonCopyable {
public:
    GlyphRenderer();

    /// False, with a report, when a page cannot be read.
    bool LoadPages(std::span<const String> paths);

    /// One draw call for each page that the text uses. Main thread only.
    void Draw(const TextLayout& layout, const Vector2& origin);

private:
    void AddQuad(const PlacedGlyph& glyph, const Vector2& origin, const Vector2& pageSize);

    Ref<GpuShader> shader;
    std::vector<Ref<TexturedMaterial>> pages;
    std::vector<ImmediateVertex> vertices;  // Kept for its capacity.
};

}  // namespace orvandel
