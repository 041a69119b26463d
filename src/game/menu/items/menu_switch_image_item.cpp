#include "game/menu/items/menu_switch_image_item.h"

#include "game/menu/menu_input.h"
#include "game/menu/menu_manager.h"

namespace tavrolo {
namespace {

constexpr const char* kPieceNames[] = {"fixedOutline",        "leftButton", "leftButtonSelected", "rightButton",
                                       "rightButtonSelected", "focus",      "mouseOver",          "icon"};

}  // namespace

MenuSwitchImageItem::MenuSwitchImageItem() {
    clickSound = refusalSound = UiSound::None;
    for (const char* name : kPieceNames) AddChild<MenuImage>(name);
    GetImage(Piece::MouseOver).SetVisible(false);
}

void MenuSwitchImageItem::AddOption(String textureName) {
    if (Ref<Texture> loaded = LoadMenuTexture(textureName)) AddOption(std::move(textureName), std::move(loaded));
}

void MenuSwitchImageItem::AddOption(String textureName, Ref<Texture> loaded) {
    options.push_back({std::move(textureName), std::move(loaded)});
}

void MenuSwitchImageItem::ClearOptions() {
    options.clear();
    current = 0;
}

void MenuSwitchImageItem::Serialize(Serializer& serializer) {
    MenuItem::Serialize(serializer);
    for (int i = 0; i < std::ssize(kPieceNames); ++i) SerializePiece(serializer, kPieceNames[i], *GetChild(i));
}

void MenuSwitchImageItem::Update(float /*dt*/) {
    MenuImage& icon = GetImage(Piece::Icon);
    icon.SetVisible(!options.empty());
    if (current >= 0 && current < GetOptionCount()) {
        const Option& option = options[current];
        if (option.texture && option.name != icon.GetTextureName()) icon.SetTexture(option.name, option.texture);
    }

    const Vector2 cursor = GetCursorPosition();
    leftLit = GetImage(Piece::Left).HitTest(cursor);
    rightLit = GetImage(Piece::Right).HitTest(cursor);
}

void MenuSwitchImageItem::Draw(MenuRenderer& /*renderer*/) {
    GetImage(Piece::Left).SetVisible(!locked && !leftLit);
    GetImage(Piece::LeftSelected).SetVisible(!locked && leftLit);
    GetImage(Piece::Right).SetVisible(!locked && !rightLit);
    GetImage(Piece::RightSelected).SetVisible(!locked && rightLit);
    GetImage(Piece::Focus).SetVisible(showsFocus);
    GetImage(Piece::MouseOver).SetVisible(mouseOver);
}

void MenuSwitchImageItem::OnEvent(MenuEvent event) {
    MenuItem::OnEvent(event);
    if (!IsFocusable() || options.empty()) return;
    if (event == MenuEvent::FocusGained) mouseOver = true;
    if (event == MenuEvent::FocusLost) mouseOver = false;
    if (event == MenuEvent::Activated) Click();
}

void MenuSwitchImageItem::Click() {
    const Vector2 cursor = GetCursorPosition();
    const int step = GetImage(Piece::Left).HitTest(cursor) ? -1 : GetImage(Piece::Right).HitTest(cursor) ? 1 : 0;
    const bool refused = step == 0 ? HasFlag(kRefuses) : locked;
    if (step != 0 && !refused) {
        current = (current + GetOptionCount() + step) % GetOptionCount();
        FireEvent(MenuEvent::ValueChanged);
    }
    MenuManager::Instance().PlayUiSound(refused ? UiSound::ClickNegative : UiSound::Click);
}

MenuItem* MenuSwitchImageItem::GetNavigationTarget(NavigationDirection direction) {
    const bool sideways = direction == NavigationDirection::Left || direction == NavigationDirection::Right;
    return sideways ? this : MenuItem::GetNavigationTarget(direction);
}

}  // namespace tavrolo
