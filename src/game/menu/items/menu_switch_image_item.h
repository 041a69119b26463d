#pragma once

#include "game/menu/items/menu_image.h"

namespace tavrolo {

/// Shows one picture of a list between two arrows. A click on an arrow steps round the list and fires
/// `MenuEvent::ValueChanged`.
class MenuSwitchImageItem : public MenuItem {
public:
    /// Its children, in the order in which they draw.
    enum class Piece { FixedOutline, Left, LeftSelected, Right, RightSelected, Focus, MouseOver, Icon };

    MenuSwitchImageItem();

    /// A picture that cannot be found is reported and not added.
    void AddOption(String textureName);
    void AddOption(String textureName, Ref<Texture> loaded);
    void ClearOptions();
    int GetOptionCount() const { return static_cast<int>(options.size()); }
    void SetOptionIndex(int option) { current = option; }
    int GetOptionIndex() const { return current; }

    /// Hides the arrows and refuses to switch.
    void SetLocked(bool on) { locked = on; }
    void ShowFocus(bool on) { showsFocus = on; }

    MenuImage& GetImage(Piece piece) const { return *GetChild<MenuImage>(static_cast<int>(piece)); }

    void Serialize(Serializer& serializer) override;
    void Update(float dt) override;
    void Draw(MenuRenderer& renderer) override;
    void OnEvent(MenuEvent event) override;
    MenuItem* GetNavigationTarget(NavigationDirection direction) override;

private:
    struct Option {
        String name;
        Ref<Texture> texture;
    };

    void Click();

    std::vector<Option> options;
    int current = 0;
    bool locked = false;
    bool showsFocus = false;
    bool mouseOver = false;
    bool leftLit = false, rightLit = false;
};

}  // namespace tavrolo
