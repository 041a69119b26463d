#pragma once

#include <array>

#include "engine/foundation/math/transform.h"
#include "game/dance/hud/hud_item.h"
#include "game/menu/effects/menu_effect.h"

namespace tavrolo {

/// A hint for the move from side to side: two pictures, a second each by turns.
class Assistant : public HudItem {
public:
    Assistant();

    void Update(float dt) override;
    /// Draws the hint.
    void Draw(MenuRenderer& renderer) override { DrawHint(renderer); }
    /// The picture as a quad of 100 by 200 around the item's origin, through `placement`.
    void DrawHint(MenuRenderer& renderer) const;

    int GetFrame() const { return frame; }

    Transform placement;

private:
    std::array<Ref<Texture>, 2> images;
    int frame = 0;
    float timer = 0;
};

/// Turns its item slowly, lets it swell on the song's beat, and has its opacity rise from half to full once a second.
class BeatEffect : public MenuEffect {
public:
    void Update(float dt) override;
    void GetTransform(Matrix3x3& matrix) override;
    void PreDraw(MenuRenderer& renderer) override;

    float GetOpacity() const;

    float scale = 1;
    /// Degrees.
    float angle = 0;
};

}  // namespace tavrolo
