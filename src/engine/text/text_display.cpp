#include "engine/text/text_display.h"

#include "engine/render/resources/texture_manager.h"
#include "engine/render/shaders/shader_manager.h"
#include "engine/text/font_configuration.h"
#include "engine/text/glyph_renderer.h"

namespace orvandel {

struct TextDisplay::LoadedFonts {
    FontConfiguration configuration;
    GlyphRenderer renderer;
};

TextDisplay::TextDisplay() {
    // The fonts hold resources of both, so both must be the older singletons.
    TextureManager::Instance();
    ShaderManager::Instance();
}

TextDisplay::~TextDisplay() = default;

bool TextDisplay::LoadFonts(std::string_view configurationPath) {
    std::optional<FontConfiguration> configuration = FontConfiguration::Load(configurationPath);
    if (!configuration) return false;

    std::unique_ptr<LoadedFonts> loaded(new LoadedFonts{std::move(*configuration)});
    if (!loaded->renderer.LoadPages(loaded->configuration.GetPagePaths())) return false;

    const ScopedLock lock(section);
    fonts = std::move(loaded);
    cache.Clear();
    return true;
}

void TextDisplay::ClearFonts() {
    const ScopedLock lock(section);
    fonts.reset();
    cache.Clear();
}

RichTextHandle TextDisplay::CreateText(std::string_view markup) {
    return RichTextHandle(new RichText(markup));
}

void TextDisplay::LayoutText(RichText& text, float width, float height) {
    const ScopedLock lock(section);
    text.layout = fonts ? cache.Get(text.markup, {width, height}, fonts->configuration) : nullptr;
}

void TextDisplay::DrawTextObject(const RichText& text, float x, float y) {
    const ScopedLock lock(section);
    if (fonts && text.layout) Draw(*text.layout, {x, y});
}

void TextDisplay::DrawText(std::string_view markup, float width, float height, float x, float y) {
    const ScopedLock lock(section);
    if (fonts) Draw(*cache.Get(markup, {width, height}, fonts->configuration), {x, y});
}

void TextDisplay::SetFlags(unsigned bits) {
    const ScopedLock lock(section);
    flags |= bits;
}

void TextDisplay::ClearFlags(unsigned bits) {
    const ScopedLock lock(section);
    flags &= ~bits;
}

void TextDisplay::Draw(const TextLayout& layout, Vector2 origin) {
    if (flags & kSnapX) origin.x = std::round(origin.x);
    if (flags & kSnapY) origin.y = std::round(origin.y);
    fonts->renderer.Draw(layout, origin);
}

}  // namespace orvandel
