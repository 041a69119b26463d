#include "game/frontend/screens/audio_options_screen.h"

#include "engine/data/messages/message_server.h"
#include "game/frontend/popups/save_state.h"
#include "game/services/rules/game_settings.h"

namespace tavrolo {
namespace {

constexpr const char* kRemoteVolumeChangedMessage = "tavrolo/menu/wiiRemoteVolumeChanged";

}  // namespace

void AudioOptionsScreen::Build() {
    menu->Add<MenuScaleImage>("Container")->SetSize(UVector2(kReferenceScreenSize, Unit::VirtualX));
    sliders = VolumeSliders::AddTo(*menu);
    sliders.ShowMaskPictures();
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
    remoteMask->SetTexture("[CP]\\Menu\\Textures\\soundbar.TGA");
    remoteMask->SetVisible(false);
}

void AudioOptionsScreen::Enter(ScreenId previous) {
    MenuScreen::Enter(previous);
    remoteSlider->SetValue(GameSettings::Instance().GetRemoteVolume());
}

void AudioOptionsScreen::OnEntered() {
    sliders.ShowStoredVolumes();
    sliders.FocusMusic();
}

void AudioOptionsScreen::GoBack() {
    SaveState::PushSave(SaveState::Mode::Shared);
    MenuScreen::GoBack();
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
        sliders.Select(sliders.music);
    } else if (IsMessage(id, kSfxVolumeSelectedMessage)) {
        sliders.Select(sliders.sfx);
    } else if (IsMessage(id, kVolumeUnselectedMessage) || IsMessage(id, kBackButtonSelectedMessage)) {
        sliders.Select(nullptr);
    } else {
        return MenuScreen::OnMessage(id, data);
    }
    return true;
}

}  // namespace tavrolo
