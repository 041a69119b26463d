#include "game/menu/items/menu_controller_icon.h"

namespace tavrolo {
namespace {

constexpr float kSecondsPerIcon = 0.2f;

String IconName(int controller) {
    return String::CreateFormatted("[CP]\\Menu\\TexturesXbox\\icons\\controller%d.tga", controller + 1);
}

}  // namespace

MenuControllerIcon::MenuControllerIcon() {
    for (int i = 0; i < kIconCount; ++i) icons[i] = LoadMenuTexture(IconName(i));
    SetIndex(0);
}

void MenuControllerIcon::SetCycling(bool on) {
    if (std::exchange(cycling, on) != on) timer = 0;
}

void MenuControllerIcon::SetIndex(int controller) {
    current = controller;
    if (current >= 0 && current < kIconCount) SetTexture(IconName(current), icons[current]);
}

void MenuControllerIcon::Update(float dt) {
    if (!cycling) return;
    timer += dt;
    if (timer < kSecondsPerIcon) return;
    timer -= kSecondsPerIcon;
    SetIndex(current + 1 < kIconCount ? current + 1 : 0);
}

}  // namespace tavrolo
