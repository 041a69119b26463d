#pragma once

#include <string_view>

#include "engine/render/resources/texture.h"
#include "game/menu/effects/menu_effect.h"
#include "game/menu/menu_style.h"

/// Effects that mark an item. Bound to `MenuEvent::Focused`, each shows exactly while the item has the focus.
namespace tavrolo {

/// Shows after a trigger: for one frame, or else for its duration.
class MenuFlashEffect : public MenuEffect {
public:
    void Reset() override { active = false; }
    void Update(float dt) override;
    void Trigger() override;

    bool whileTriggered = true;
    float duration = 0.1f;

protected:
    bool IsShowing() const { return secondsLeft > 0 || (whileTriggered && active); }
    void EndFrame();

private:
    float secondsLeft = 0;
};

/// Tints the item and its children.
class MenuColorEffect : public MenuFlashEffect {
public:
    void PreDraw(MenuRenderer& renderer) override;
    void PostDraw(MenuRenderer& renderer) override;

    ColorF color = kMenuHighlightColor;
    bool replace = false;
};

/// Draws a picture behind the item.
class MenuDrawImageEffect : public MenuFlashEffect {
public:
    /// An empty name removes the picture.
    void SetTexture(std::string_view name);
    void PreDraw(MenuRenderer& renderer) override;

    URect area;

private:
    Ref<Texture> texture;
};

/// Outlines the item for the frame after a trigger.
class MenuGlowEffect : public MenuEffect {
public:
    void Reset() override { active = false; }
    void PreDraw(MenuRenderer& renderer) override;
    void Trigger() override { active = true; }
};

}  // namespace tavrolo
