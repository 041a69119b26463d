#include "game/frontend/screens/audio_options_screen.h"

#include "engine/data/messages/message_server.h"
#include "game/frontend/ingame/volume_sliders.h"
#include "game/frontend/popups/save_state.h"
#include "game/menu/effects/highlight_effects.h"
#include "game/services/rules/game_settings.h"

namespace tavrolo {
namespace {

constexpr ColorF kRestingColor{150, 150, 150};

/// By channel.
constexpr struct Volume {
    const char* itemPrefix;
    int textId;
    const char* changed;
    const char* selected;
    float (GameSettings::*get)() const;
    void (GameSettings::*set)(float);
} kVolumes[] = {
    {"Container|MusicVolume", 10010, kMusicVolumeChangedMessage, kMusicVolumeSelectedMessage,
     &GameSettings::GetMusicVolume, &GameSettings::SetMusicVolume},
    {"Container|SfxVolume", 10011, kSfxVolumeChangedMessage, kSfxVolumeSelectedMessage, &GameSettings::GetSfxVolume,
     &GameSettings::SetSfxVolume},
    {"Container|wiiRemoteVolume", MenuText::kLiteral, "tavrolo/menu/wiiRemoteVolumeChanged", nullptr,
     &GameSettings::GetRemoteVolume, &GameSettings::SetRemoteVolume},
};

}  // namespace

void AudioOptionsScreen::Build() {
    auto* container = menu->Add<MenuScaleImage>("Container");
    container->SetSize(UVector2(kReferenceScreenSize, Unit::VirtualX));
    for (const Channel channel : {kMusic, kEffects, kRemoteSpeaker}) AddChannel(channel, container);
    AddPulsingOrnament();
    AddCornerBackButton()->SetEventAction(MenuEvent::FocusGained, kBackButtonSelectedMessage);
}

void AudioOptionsScreen::AddChannel(Channel channel, MenuItem* container) {
    const Volume& volume = kVolumes[channel];
    const String prefix = volume.itemPrefix;

    auto* label = menu->Add<MenuText>(prefix + "Text", container);
    label->SetTextId(volume.textId);
    auto* slider = sliders[channel] = menu->Add<MenuSlider>(prefix + "Slider", container);
    slider->SetEventAction(MenuEvent::ValueChanged, volume.changed);
    auto* frame = menu->Add<MenuImage>(prefix + "Slider|sliderMask", slider);
    frame->SetSize(VPoint(360, 96));
    frame->SetTexture("[CP]/Menu/TexturesXbox/soundbar.tga");

    if (channel == kRemoteSpeaker) {
        label->SetText("WiiRemote Volume");
        label->SetVisible(false);
        slider->SetVisible(false);
        return;
    }
    slider->SetEventAction(MenuEvent::FocusGained, volume.selected);
    slider->SetEventAction(MenuEvent::Pressed, volume.selected);
    slider->SetEventAction(MenuEvent::FocusLost, kVolumeUnselectedMessage);
    slider->AddEffect<MenuColorEffect>(MenuEvent::Focused);
}

void AudioOptionsScreen::Enter(ScreenId previous) {
    MenuScreen::Enter(previous);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        sliders[channel]->SetValue((GameSettings::Instance().*kVolumes[channel].get)());
    }
}

void AudioOptionsScreen::OnEntered() {
    menu->SetFocus(sliders[kMusic]);
    menu->FireOnFocused(MenuEvent::Focused);
}

void AudioOptionsScreen::GoBack() {
    SaveState::PushSave(SaveState::Mode::Shared);
    MenuScreen::GoBack();
}

bool AudioOptionsScreen::OnMessage(MessageId id, const Variant& data) {
    for (const Channel channel : {kMusic, kEffects, kRemoteSpeaker}) {
        const Volume& volume = kVolumes[channel];
        if (IsMessage(id, volume.changed)) ChangeVolume(channel);
        if (volume.selected && IsMessage(id, volume.selected)) Select(sliders[channel]);
    }
    if (IsMessage(id, kVolumeUnselectedMessage) || IsMessage(id, kBackButtonSelectedMessage)) Select(nullptr);
    return MenuScreen::OnMessage(id, data);
}

void AudioOptionsScreen::ChangeVolume(Channel channel) {
    const float level = sliders[channel]->GetValue();
    (GameSettings::Instance().*kVolumes[channel].set)(level);
    if (channel == kMusic) {
        host.SetMusicVolume(level);
    } else {
        PlayVolumeSample(level, channel == kEffects);
    }
}

void AudioOptionsScreen::Select(const MenuSlider* selected) {
    for (MenuSlider* slider : sliders) {
        slider->SetInteractive(slider == selected);
        slider->SetColor(slider == selected ? ColorF::kWhite : kRestingColor);
    }
}

}  // namespace tavrolo
