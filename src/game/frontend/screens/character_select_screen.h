#pragma once

#include <array>

#include "game/frontend/screens/menu_screen.h"
#include "game/menu/items/menu_controller_icon.h"

namespace tavrolo {

/// The six dancers. Choosing one puts the current player in that dancer's start outfit and leads to the customization
/// screen. With several players it shows whose turn it is.
class CharacterSelectScreen : public MenuScreen {
public:
    explicit CharacterSelectScreen(FrontEndHost& host)
        : MenuScreen(host, "CharacterSelectionMenu", ScreenId::SelectSong) {}

    void Create() override;
    void Enter(ScreenId previous) override;
    void Leave(ScreenId next) override;
    bool OnMessage(MessageId id, const Variant& data) override;

private:
    void Build() override;
    void GoBack() override;
    MenuScaleButton* AddCharacterButton(int character, MenuItem* container);
    void ShowWhoseTurn();

    static constexpr int kCharacterCount = 6;
    std::array<MenuScaleButton*, kCharacterCount> buttons{};
    MenuItem* firstButton = nullptr;
    MenuText* playerName = nullptr;
    MenuControllerIcon* playerIcon = nullptr;
};

}  // namespace tavrolo
