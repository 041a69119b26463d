#pragma once

#include <string_view>

#include "engine/foundation/math/rect.h"
#include "engine/foundation/ref.h"
#include "engine/render/resources/texture.h"
#include "game/services/engine_names.h"

namespace tavrolo {

class SongEditor;

/// A pictured button of the editor. It shows its active picture while toggled, and runs its action when clicked.
class SongToolButton {
public:
    using Action = void (*)(SongEditor& owner, SongToolButton& button);

    SongToolButton(SongEditor& owner, const FloatRect& rect) : owner(owner), rect(rect) {}

    /// Either picture may be missing, and is then not drawn.
    void SetTextures(std::string_view normal, std::string_view active);
    void ReleaseTextures();
    void SetAction(Action newAction) { action = newAction; }

    void HandleInput();
    void Render() const;

    void SetToggled(bool on) { toggled = on; }
    const FloatRect& GetRect() const { return rect; }
    void SetRect(const FloatRect& newRect) { rect = newRect; }

private:
    SongEditor& owner;
    FloatRect rect;
    Ref<Texture> normalTexture;
    Ref<Texture> activeTexture;
    bool toggled = false;
    bool hovered = false;
    Action action = nullptr;
};

}  // namespace tavrolo
