#include "game/tools/songeditor/song_tool_button.h"

#include "engine/render/immediate_draw.h"
#include "engine/render/resources/texture_manager.h"
#include "game/tools/songeditor/editor_input.h"
#include "game/tools/songeditor/editor_look.h"

namespace tavrolo {

void SongToolButton::SetTextures(std::string_view normal, std::string_view active) {
    TextureManager& textures = TextureManager::Instance();
    normalTexture = textures.LoadTexture(normal, TextureLoad::Plain);
    activeTexture = textures.LoadTexture(active, TextureLoad::Plain);
    toggled = false;
    hovered = false;
}

void SongToolButton::ReleaseTextures() {
    normalTexture = {};
    activeTexture = {};
}

void SongToolButton::HandleInput() {
    using namespace editor_input;
    hovered = rect.Contains(MousePosition());
    if (hovered && WentDown(MouseButton::Left) && action) action(owner, *this);
}

void SongToolButton::Render() const {
    if (hovered) editor_look::Outline(editor_look::Grown(rect, 1), Color32::kWhite);
    Texture* shown = toggled ? activeTexture.Get() : normalTexture.Get();
    if (shown) DrawTexturedRect(rect.x, rect.y, rect.width, rect.height, Color32::kWhite, shown);
}

}  // namespace tavrolo
