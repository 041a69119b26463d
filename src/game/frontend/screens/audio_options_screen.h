#pragma once

#include "game/frontend/ingame/volume_sliders.h"
#include "game/frontend/screens/menu_screen.h"

namespace tavrolo {

/// The volume sliders. A change is heard at once, and saved when the player goes back.
class AudioOptionsScreen : public MenuScreen {
public:
    explicit AudioOptionsScreen(FrontEndHost& host) : MenuScreen(host, "AudioOptionsMenu", ScreenId::Options) {
        showsCursorOnEnter = false;
    }

    void Create() override;
    void Enter(ScreenId previous) override;
    void OnEntered() override;
    void Update(float dt) override;
    bool OnMessage(MessageId id, const Variant& data) override;

private:
    void Build() override;
    void GoBack() override;
    /// For a speaker that this platform does not have: built, and never shown.
    void AddRemoteSpeakerSlider();
    /// Lets this slider be dragged and greys the others; null greys all three.
    void Select(const MenuSlider* selected);

    VolumeSliders sliders;
    MenuSlider* remoteSlider = nullptr;
    MenuImage* remoteMask = nullptr;
};

}  // namespace tavrolo
