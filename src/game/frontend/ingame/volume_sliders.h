#pragma once

#include "game/menu/items/menu_slider.h"
#include "game/menu/menu.h"

namespace tavrolo {

inline constexpr const char* kMusicVolumeChangedMessage = "tavrolo/menu/musicVolumeChanged";
inline constexpr const char* kSfxVolumeChangedMessage = "tavrolo/menu/sfxVolumeChanged";
inline constexpr const char* kMusicVolumeSelectedMessage = "tavrolo/menu/musicVolumeSelected";
inline constexpr const char* kSfxVolumeSelectedMessage = "tavrolo/menu/sfxVolumeSelected";
inline constexpr const char* kVolumeUnselectedMessage = "tavrolo/menu/VolumeUnselected";
inline constexpr const char* kBackButtonSelectedMessage = "tavrolo/menu/BackButtonSelected";
/// A slider that is not being dragged.
inline constexpr ColorF kSliderRestingColor{150, 150, 150};

/// The music and sound-effect sliders of an audio menu, with their labels and frames. The menu owns the items.
struct VolumeSliders {
    static VolumeSliders AddTo(Menu& menu);

    /// Gives both frames their picture; a menu's cast gives them their place.
    void ShowMaskPictures();
    /// Sets both from `GameSettings`.
    void ShowStoredVolumes();
    /// Lets this slider be dragged and greys the other. Null greys both.
    void Select(const MenuSlider* selected);
    /// Passes the focus to the music slider, the sound-effect slider and the music slider again, so that each says how
    /// it stands and the music slider ends focused, even if it had the focus before.
    void FocusMusic();
    /// Lays both overlays over as much of their bars as their values fill.
    void FitOverlays();

    MenuSlider* music = nullptr;
    MenuSlider* sfx = nullptr;
};

/// Lets the player hear how loud a volume is, by the usual sample or else by any of the menus' ticks.
void PlayVolumeSample(float volume, bool usualSample = true);

}  // namespace tavrolo
