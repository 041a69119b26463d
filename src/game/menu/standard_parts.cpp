#include "game/menu/standard_parts.h"

#include "engine/render/resources/texture_manager.h"
#include "game/menu/effects/menu_scale_up_effect.h"

namespace tavrolo {
namespace {

constexpr const char* kBackdropPicture = "[CP]\\Menu\\Textures\\background.tga";
constexpr const char* kTextBoxPicture = "[CP]\\Menu\\Textures\\textbox.tga";
constexpr const char* kContinuePicture = "[CP]\\menu\\textures\\enter_button.tga";
constexpr const char* kBackPicture = "[CP]\\menu\\textures\\ESC_Button.tga";
constexpr const char* kEmblemPicture = "[CP]\\Menu\\Textures\\Titleelements\\mainmenu.tga";
constexpr const char* kSpeakerPicture = "[CP]\\Menu\\Textures\\Titleelements\\base.tga";

MenuButton* AddStandardButton(Menu& menu, StandardButton kind, const UVector2& position, MenuItem* parent, bool enabled,
                              bool addToCast) {
    const bool back = kind == StandardButton::Back;
    auto* button = menu.Add<MenuButton>(back ? kBackButtonName : kContinueButtonName, parent, addToCast);
    button->Place({position, VPoint(102, 48)});
    button->SetFlags(MenuItem::kEnabled, enabled);
    button->SetEventAction(MenuEvent::Activated, back ? kMenuBackMessage : kMenuContinueMessage);
    SetStandardButtonImages(*button, kind);
    button->SetImageColor(kMenuHighlightColor, ButtonState::Focused);
    button->SetImageColor(kMenuHighlightColor, ButtonState::Pressed);
    return button;
}

MenuScaleUpEffect* AddGrowingImage(Menu& menu, MenuItem* parent, const char* name, const char* picture,
                                   const URect& area, float delay) {
    auto* image = menu.Add<MenuImage>(name, parent, false);
    image->SetTexture(picture);
    image->Place(area, Align::Center, Align::Center);
    auto* growth = image->AddEffect<MenuScaleUpEffect>(MenuEvent::Shown);
    growth->delay = delay;
    return growth;
}

}  // namespace

MenuButton* AddContinueButton(Menu& menu, const UVector2& position, MenuItem* parent, bool enabled, bool addToCast) {
    return AddStandardButton(menu, StandardButton::Continue, position, parent, enabled, addToCast);
}

MenuButton* AddBackButton(Menu& menu, const UVector2& position, MenuItem* parent, bool enabled, bool addToCast) {
    return AddStandardButton(menu, StandardButton::Back, position, parent, enabled, addToCast);
}

void SetStandardButtonImages(MenuButton& button, StandardButton kind) {
    for (const ButtonState state : {ButtonState::Normal, ButtonState::Focused, ButtonState::Pressed}) {
        button.SetImageTexture(kind == StandardButton::Back ? kBackPicture : kContinuePicture, state);
    }
}

void AddShade(Menu& menu, String name) {
    MenuImage* shade = menu.Add<MenuImage>(std::move(name));
    shade->SetArea({VPoint(0, 0), UVector2({100, 100}, Unit::ParentX)});
    shade->SetColor(ColorF::kBlack.WithAlpha(0.75f));
    shade->SetTexture("[CP]/Menu/Textures/black.tga");
}

MenuItem* AddOrnament(Menu& menu, MenuItem* parent, int pulseCount, float pulsePause) {
    constexpr float kPulseTime = 0.15f;
    constexpr float kPulseAmplitude = 0.25f;

    MenuItem* ornament = menu.Add("Ornament", parent);
    ornament->SetArea(VRect(443, 100, 400, 400));
    AddGrowingImage(menu, ornament, "Ornament/BgImage", kEmblemPicture, VRect(2, -4, 210, 200), 0.7f);
    AddGrowingImage(menu, ornament, "Ornament/Beatbox", kSpeakerPicture, VRect(-20, -10, 80, 80), 0.3f)
        ->Setup(pulseCount, pulsePause, kPulseTime, kPulseAmplitude);
    return ornament;
}

std::vector<Ref<Texture>> LoadSharedMenuTextures() {
    std::vector<Ref<Texture>> textures;
    for (const char* picture : {kBackdropPicture, kTextBoxPicture, kContinuePicture, kContinuePicture, kContinuePicture,
                                kBackPicture, kBackPicture, kBackPicture, kEmblemPicture, kSpeakerPicture}) {
        textures.push_back(TextureManager::Instance().LoadTexture(picture));
    }
    return textures;
}

void ReleaseSharedMenuTextures(std::vector<Ref<Texture>>& textures) {
    textures.clear();
}

}  // namespace tavrolo
