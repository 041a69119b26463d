#pragma once

#include <array>

#include "game/frontend/dressing/dressing_camera.h"
#include "game/frontend/screens/menu_screen.h"
#include "game/menu/items/menu_controller_icon.h"
#include "game/menu/items/menu_switch_image_item.h"
#include "game/services/wardrobe/customization_options.h"

namespace orvandel {
class Camera;
}

namespace tavrolo {

class Character;

/// Dresses and names a dancer, who stands in the `DressingRoom`. It works on a copy, which only continuing stores.
class CustomizationScreen : public MenuScreen {
public:
    explicit CustomizationScreen(FrontEndHost& host)
        : MenuScreen(host, "CustomizationMenu", ScreenId::SelectCharacter) {}

    /// Borrowed, and driven while the screen is current. Call it before the first `Enter`.
    void SetCamera(Camera& sceneCamera) { camera = &sceneCamera; }

    bool SlidesIn() const override { return false; }
    bool PlainBackdrop() const override { return true; }
    void Enter(ScreenId previous) override;
    void Leave(ScreenId next) override;
    bool HandleInput(float dt) override;
    void Update(float dt) override;
    bool OnMessage(MessageId id, const Variant& data) override;

private:
    enum class Exit { None, Back, Forward };

    struct Swatch {
        MenuItem* button = nullptr;
        MenuImage* circle = nullptr;
        MenuImage* disabled = nullptr;
    };

    void Build() override;
    void AddSelectors(MenuItem* container);
    void AddSwatches(MenuItem* container);
    void GoBack() override;

    void FillSelectors();
    bool OnWardrobeMessage(MessageId id);
    void SelectCategory(Slot slot);
    void ChangeMesh(Slot slot);
    void ChangeColor(int color);
    void RefreshSwatches();
    void SetNameEntryOpen(bool open);

    void BeginLeaving(Exit way);
    void Store();
    ScreenId TakeNextScreen();

    CustomizationOptions options;
    /// The `CharacterManager`'s, while the screen is current.
    Character* dancer = nullptr;
    Slot category = Slot::UpperBody;
    bool isNewCareer = false;
    Exit exit = Exit::None;

    Camera* camera = nullptr;
    DressingCamera cameraPath;

    /// By slot; the base has none.
    std::array<MenuSwitchImageItem*, kSlotCount> selectors{};
    std::array<Swatch, 4> swatches;
    MenuItem* swatchMarker = nullptr;
    MenuText* categoryName = nullptr;
    MenuText* categoryCount = nullptr;
    MenuScaleButton* nameButton = nullptr;
    MenuControllerIcon* playerIcon = nullptr;
    MenuItem* loadingItem = nullptr;
    std::array<MenuItem*, 2> cornerButtons{};
};

}  // namespace tavrolo
