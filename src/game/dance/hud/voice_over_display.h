#pragma once

#include "game/dance/hud/hud_item.h"

namespace tavrolo {

/// The subtitle of what the announcer is saying. The `VoiceOverManager` feeds it, and shows and hides it.
class VoiceOverDisplay : public HudItem {
public:
    VoiceOverDisplay() { SetArea(VRect(0, 0, 0, 0)); }

    /// Whether the line is drawn; the item itself stays in the HUD either way.
    bool shown = true;

    void SetText(String markup) { text = std::move(markup); }
    const String& GetText() const { return text; }

    void Draw(MenuRenderer& renderer) override {
        if (!shown) return;
        renderer.DrawTextInRect(GetLocalArea(), "[font menuButton][color 255 255 255 255]" + text + "[/color][/font]");
    }

private:
    String text;
};

}  // namespace tavrolo
