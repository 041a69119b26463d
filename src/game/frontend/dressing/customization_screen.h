#pragma once

#include <array>
#include <vector>

#include "game/frontend/dressing/dressing_camera.h"
#include "game/frontend/screens/menu_screen.h"
#include "game/menu/items/menu_controller_icon.h"
#include "game/menu/items/menu_switch_image_item.h"
#include "game/services/wardrobe/customization_options.h"
#include "game/stage/models/sinew_file.h"

namespace orvandel {
class Camera;
}

namespace tavrolo {

class Character;

/// Dresses and names a dancer, who stands in the `DressingRoom`. It works on a copy, which only continuing stores.
class CustomizationScreen : public MenuScreen {
public:
    explicit CustomizationScreen(FrontEndHost& host)
        : MenuScreen(host, "CustomizationMenu", ScreenId::SelectCharacter) {
        consumesBackMessage = true;
    }

    /// Borrowed, and driven while the screen is current. Call it before the first `Enter`.
    void SetCamera(Camera& sceneCamera) { camera = &sceneCamera; }
    const Camera* GetCamera() const { return camera; }

    void Create() override;
    void Destroy() override;
    bool SlidesIn() const override { return false; }
    void Enter(ScreenId previous) override;
    void Leave(ScreenId next) override;
    bool HandleInput(float dt) override;
    void Update(float dt) override;
    bool DrawsBackground() const override { return true; }
    bool PlainBackdrop() const override { return true; }
    bool OnMessage(MessageId id, const Variant& data) override;

    /// Set on entering a new career, whose way back leads to the characters; the character screen clears it.
    bool returnToCharacterSelect = false;

private:
    struct Swatch {
        MenuItem* button = nullptr;
        MenuImage* circle = nullptr;
        MenuImage* disabled = nullptr;
    };

    void Build() override;
    void AddSelectors(MenuItem* container);
    void AddSwatches(MenuItem* container);
    void GoBack() override;
    void PreloadMenuLoops();

    void FillSelectors();
    bool OnWardrobeMessage(MessageId id);
    void SelectCategory(Slot slot);
    void ChangeMesh(Slot slot);
    void ChangeColor(int color);
    void RefreshSwatches();
    void SetNameEntryOpen(bool open);
    bool HandleNameEntryInput(Menu& entryMenu);
    void PlaceCamera(float dt);

    void BeginLeaving(bool forward);
    void Store();
    ScreenId TakeNextScreen();

    CustomizationOptions options;
    /// The `CharacterManager`'s, while the screen is current.
    Character* dancer = nullptr;
    Slot category = Slot::UpperBody;
    /// The colour that the marker shows as chosen.
    int colorIndex = 0;
    bool nameEditable = true;
    /// The career is new and its name still to be entered.
    bool careerNameSet = false;
    /// Until the customization manager has let go of the dancer's pieces.
    bool leaving = false;
    bool leaveForward = false;

    Camera* camera = nullptr;
    DressingCamera cameraPath;

    /// By slot, from `Create` to `Destroy`; the base has none.
    std::array<Ref<Texture>, kSlotCount> slotIcons;
    /// Every base character's, so that a dancer starts moving at once.
    std::vector<Ref<SinewFile>> menuLoops;

    /// By slot; the base has none.
    std::array<MenuSwitchImageItem*, kSlotCount> selectors{};
    std::array<Swatch, 4> swatches;
    MenuItem* swatchMarker = nullptr;
    MenuImage* categoryIcon = nullptr;
    MenuText* categoryName = nullptr;
    MenuText* categoryCount = nullptr;
    MenuScaleButton* nameButton = nullptr;
    MenuControllerIcon* playerIcon = nullptr;
    MenuItem* multiplayerInfo = nullptr;
    MenuItem* loadingItem = nullptr;
    std::array<MenuItem*, 2> cornerButtons{};
};

}  // namespace tavrolo
