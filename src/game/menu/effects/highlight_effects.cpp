#include "game/menu/effects/highlight_effects.h"

#include "game/menu/items/menu_image.h"

namespace tavrolo {

void MenuFlashEffect::Update(float dt) {
    if (secondsLeft > 0) secondsLeft -= dt;
}

void MenuFlashEffect::Trigger() {
    active = true;
    if (!whileTriggered) secondsLeft = duration;
}

void MenuFlashEffect::EndFrame() {
    if (whileTriggered) active = false;
}

void MenuColorEffect::PreDraw(MenuRenderer& renderer) {
    if (IsShowing()) renderer.PushColor(color, replace);
}

void MenuColorEffect::PostDraw(MenuRenderer& renderer) {
    if (IsShowing()) renderer.PopColor();
    EndFrame();
}

void MenuDrawImageEffect::SetTexture(std::string_view name) {
    texture = LoadMenuTexture(name);
}

void MenuDrawImageEffect::PreDraw(MenuRenderer& renderer) {
    if (texture && IsShowing()) renderer.DrawImage(area, texture.Get());
    EndFrame();
}

void MenuGlowEffect::PreDraw(MenuRenderer& renderer) {
    if (!std::exchange(active, false)) return;
    for (const float margin : {2.0f, 3.0f}) {
        const UVector2 gap = PPoint(margin, margin);
        renderer.DrawRect({gap * -1, gap * 2 + GetOwner()->GetSize()}, ColorF::kWhite.WithAlpha(0.8f),
                          MenuRenderer::Fill::Outline);
    }
}

}  // namespace tavrolo
