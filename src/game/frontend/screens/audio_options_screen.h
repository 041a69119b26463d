#pragma once

#include <array>

#include "game/frontend/screens/menu_screen.h"
#include "game/menu/items/menu_slider.h"

namespace tavrolo {

/// The volume sliders. A change is heard at once, and saved when the player goes back.
class AudioOptionsScreen : public MenuScreen {
public:
    explicit AudioOptionsScreen(FrontEndHost& host) : MenuScreen(host, "AudioOptionsMenu", ScreenId::Options) {}

    void Enter(ScreenId previous) override;
    void OnEntered() override;
    bool OnMessage(MessageId id, const Variant& data) override;

private:
    /// No PC device has a remote speaker, so that slider stays hidden.
    enum Channel { kMusic, kEffects, kRemoteSpeaker, kChannelCount };

    void Build() override;
    void GoBack() override;
    void AddChannel(Channel channel, MenuItem* container);
    void ChangeVolume(Channel channel);
    /// Lights one slider, or with null none. Only that one follows the mouse.
    void Select(const MenuSlider* selected);

    std::array<MenuSlider*, kChannelCount> sliders{};
};

}  // namespace tavrolo
