#include "engine/text/glyph_renderer.h"

#include "engine/foundation/log.h"
#include "engine/render/device/render_state.h"
#include "engine/render/immediate_batch.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/render/shaders/shader_manager.h"

namespace orvandel {
namespace {

constexpr const char* kShaderName = "GlyphShader";

// The distance to the outline, over its slope on screen, is that distance in pixels: an edge one pixel soft.
constexpr const char* kPixelProgram = R"(
uniform sampler2D Texture;
in vec4 color;
in vec2 texCoord0;
vec4 Pixel() {
    float inside = texture(Texture, texCoord0).r - 128.0 / 255.0;
    float slope = max(length(vec2(dFdx(inside), dFdy(inside))), 1e-4);
    return vec4(color.rgb, color.a * clamp(inside / slope + 0.5, 0.0, 1.0));
}
)";

}  // namespace

GlyphRenderer::GlyphRenderer() {
    ShaderManager& shaders = ShaderManager::Instance();
    shaders.RegisterPixelProgram(kShaderName, kPixelProgram);
    shader = shaders.GetShader(kShaderName);
}

bool GlyphRenderer::LoadPages(std::span<const String> paths) {
    for (const String& path : paths) {
        const Ref<Texture> page = TextureManager::Instance().LoadTexture(path, TextureLoad::Plain);
        if (!page) {
            DebugPrint("Couldn't open font page '%s'", path.CStr());
            return false;
        }
        page->SetAddressing(AddressMode::Clamp);
        pages.push_back(MakeRef<TexturedMaterial>("GlyphMaterial", page));
    }
    return true;
}

void GlyphRenderer::Draw(const TextLayout& layout, const Vector2& origin) {
    const RenderState::Blending blending;
    const RenderState::CullMode bothSides(Cull::None);
    const RenderState::ZEnable onTop(false);

    for (int page = 0; page < std::ssize(pages); ++page) {
        const Vector2 pageSize = pages[page]->texture->GetSize();
        vertices.clear();
        for (const PlacedGlyph& glyph : layout.glyphs) {
            if (glyph.page == page && glyph.color.A() > 0) AddQuad(glyph, origin, pageSize);
        }
        if (vertices.empty()) continue;
        ImmediateBatch::Draw(*shader, pages[page].Get(), ImmediateVertex::Declaration(), PrimitiveType::TriangleList,
                             vertices);
    }
}

void GlyphRenderer::AddQuad(const PlacedGlyph& glyph, const Vector2& origin, const Vector2& pageSize) {
    const QuadCorners corners = RectToQuadCorners({origin + glyph.area.Position(), glyph.area.Size()});
    const float left = glyph.cell.x / pageSize.x, right = glyph.cell.Right() / pageSize.x;
    const float top = glyph.cell.y / pageSize.y, bottom = glyph.cell.Bottom() / pageSize.y;
    const QuadTexCoords texCoords{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};

    for (const int corner : {0, 1, 3, 3, 1, 2}) vertices.push_back({corners[corner], glyph.color, texCoords[corner]});
}

}  // namespace orvandel
