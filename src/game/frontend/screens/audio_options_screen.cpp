#include "game/frontend/screens/audio_options_screen.h"

#include "engine/data/messages/message_server.h"
#include "game/frontend/popups/save_state.h"
#include "game/services/audio/audio_player.h"
#include "game/services/rules/game_settings.h"

namespace tavrolo {
namespace {

constexpr const char* kRemoteVolumeChangedMessage = "tavrolo/menu/wiiRemoteVolumeChanged";
constexpr const char* kPlainMask = "[CP]\\Menu\\Textures\\soundbar.TGA";
constexpr const char* kFramedMask = "[CP]\\Menu\\TexturesXbox\\soundbar.TGA";

MenuImage& GetMask(MenuSlider& slider) {
    return *slider.GetMenu()->Find<MenuImage>(slider.GetName() + "|sliderMask");
}

}  // namespace

void AudioOptionsScreen::Build() {
    menu->Add<MenuScaleImage>("Container")->SetSize(UVector2(kReferenceScreenSize, Unit::VirtualX));
    sliders = VolumeSliders::AddTo(*menu);
    GetMask(*sliders.music).SetTexture(kFramedMask);
    GetMask(*sliders.sfx).SetTexture(kPlainMask);
    for (MenuSlider* slider : {sliders.music, sliders.sfx}) slider->SetColor(kSliderRestingColor);
    sliders.music->SetEventAction(MenuEvent::Pressed, kMusicVolumeSelectedMessage);
    sliders.sfx->SetEventAction(MenuEvent::Pressed, kSfxVolumeSelectedMessage);
    AddRemoteSpeakerSlider();
    AddPulsingOrnament();
    AddCornerBackButton()->SetEventAction(MenuEvent::FocusGained, kBackButtonSelectedMessage);
}

void AudioOptionsScreen::AddRemoteSpeakerSlider() {
    MenuText* label = menu->Add<MenuText>("Container|wiiRemoteVolumeText");
    label->SetText("WiiRemote Volume");
    label->SetVisible(false);
    remoteSlider = menu->Add<MenuSlider>("Container|wiiRemoteVolumeSlider");
    remoteSlider->SetEventAction(MenuEvent::ValueChanged, kRemoteVolumeChangedMessage);
    remoteSlider->SetValue(GameSettings::Instance().GetRemoteVolume());
    remoteSlider->SetVisible(false);
    // A frame round no slider would stand alone on the screen.
    remoteMask = menu->Add<MenuImage>("Container|wiiRemoteVolumeText|sliderMask");
    remoteMask->SetSize(VPoint(360, 96));
    remoteMask->SetTexture(kPlainMask);
    remoteMask->SetVisible(false);
}

void AudioOptionsScreen::Create() {
    MenuScreen::Create();
    GetMask(*sliders.sfx).SetTexture(kFramedMask);
}

void AudioOptionsScreen::Enter(ScreenId previous) {
    MenuScreen::Enter(previous);
    sliders.ShowStoredVolumes();
    remoteSlider->SetValue(GameSettings::Instance().GetRemoteVolume());
    for (MenuSlider* slider : {sliders.music, sliders.sfx, remoteSlider}) slider->SetColor(ColorF::kBlack);
}

void AudioOptionsScreen::OnEntered() {
    menu->ClearFocus();
    menu->Reset();
    sliders.FitOverlays();
    menu->SetFocus(sliders.sfx);
    menu->SetFocus(sliders.music);
    sliders.music->FireEvent(MenuEvent::Focused);
}

void AudioOptionsScreen::Update(float dt) {
    AudioPlayer::Instance().Update(dt);
}

void AudioOptionsScreen::GoBack() {
    SaveState::PushSave(SaveState::Mode::Shared);
    MenuScreen::GoBack();
}

void AudioOptionsScreen::Select(const MenuSlider* selected) {
    sliders.Select(selected);
    remoteSlider->SetInteractive(false);
    remoteSlider->SetColor(kSliderRestingColor);
}

bool AudioOptionsScreen::OnMessage(MessageId id, const Variant& data) {
    GameSettings& settings = GameSettings::Instance();
    if (IsMessage(id, kMusicVolumeChangedMessage)) {
        settings.SetMusicVolume(sliders.music->GetValue());
        host.SetMusicVolume(settings.GetMusicVolume());
    } else if (IsMessage(id, kSfxVolumeChangedMessage)) {
        settings.SetSfxVolume(sliders.sfx->GetValue());
        PlayVolumeSample(settings.GetSfxVolume());
    } else if (IsMessage(id, kRemoteVolumeChangedMessage)) {
        settings.SetRemoteVolume(remoteSlider->GetValue());
        PlayVolumeSample(settings.GetRemoteVolume(), false);
    } else if (IsMessage(id, kMusicVolumeSelectedMessage)) {
        Select(sliders.music);
        return true;
    } else if (IsMessage(id, kSfxVolumeSelectedMessage)) {
        Select(sliders.sfx);
        return true;
    } else if (IsMessage(id, kVolumeUnselectedMessage) || IsMessage(id, kBackButtonSelectedMessage)) {
        Select(nullptr);
        return true;
    } else {
        return MenuScreen::OnMessage(id, data);
    }
    return false;
}

}  // namespace tavrolo
