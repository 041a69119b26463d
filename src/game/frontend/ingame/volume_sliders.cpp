#include "game/frontend/ingame/volume_sliders.h"

#include "game/menu/effects/highlight_effects.h"
#include "game/menu/items/menu_text.h"
#include "game/services/audio/audio_player.h"
#include "game/services/rules/game_settings.h"

namespace tavrolo {
namespace {

constexpr int kMusicVolumeText = 10010;
constexpr int kSfxVolumeText = 10011;

MenuSlider* AddSlider(Menu& menu, const String& name, int textId, const char* changed, const char* selected) {
    auto* slider = menu.Add<MenuSlider>(name + "Slider");
    slider->SetEventAction(MenuEvent::ValueChanged, changed);
    slider->SetEventAction(MenuEvent::FocusGained, selected);
    slider->SetEventAction(MenuEvent::FocusLost, kVolumeUnselectedMessage);
    slider->AddEffect<MenuColorEffect>(MenuEvent::Focused);

    menu.Add<MenuText>(name + "Text")->SetTextId(textId);

    menu.Add<MenuImage>(name + "Slider|sliderMask")->SetSize(VPoint(360, 96));
    return slider;
}

}  // namespace

VolumeSliders VolumeSliders::AddTo(Menu& menu) {
    return {
        AddSlider(menu, "Container|MusicVolume", kMusicVolumeText, kMusicVolumeChangedMessage,
                  kMusicVolumeSelectedMessage),
        AddSlider(menu, "Container|SfxVolume", kSfxVolumeText, kSfxVolumeChangedMessage, kSfxVolumeSelectedMessage),
    };
}

void VolumeSliders::ShowMaskPictures() {
    for (MenuSlider* slider : {music, sfx}) {
        slider->GetMenu()
            ->Find<MenuImage>(slider->GetName() + "|sliderMask")
            ->SetTexture("[CP]\\Menu\\TexturesXbox\\soundbar.TGA");
    }
}

void VolumeSliders::ShowStoredVolumes() {
    sfx->SetValue(GameSettings::Instance().GetSfxVolume());
    music->SetValue(GameSettings::Instance().GetMusicVolume());
}

void VolumeSliders::Select(const MenuSlider* selected) {
    for (MenuSlider* slider : {music, sfx}) {
        slider->SetInteractive(slider == selected);
        slider->SetColor(slider == selected ? ColorF::kWhite : kSliderRestingColor);
    }
}

void VolumeSliders::FocusMusic() {
    Menu& menu = *music->GetMenu();
    for (const MenuSlider* slider : {music, sfx, music}) menu.SetFocusByName(slider->GetName());
}

void VolumeSliders::FitOverlays() {
    for (MenuSlider* slider : {music, sfx}) slider->FitOverlay();
}

void PlayVolumeSample(float volume, bool usualSample) {
    constexpr float kCenterPan = 0.5f;
    AudioPlayer& player = AudioPlayer::Instance();
    SoundId sample = usualSample ? player.FindSoundId("GUI/fail") : kNoSound;
    if (sample == kNoSound) sample = player.GetRandomSoundOfGroup("GLOBAL/Menu");
    if (sample != kNoSound) player.PlaySound(sample, true, true, volume, kCenterPan);
}

}  // namespace tavrolo
