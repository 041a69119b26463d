#pragma once

#include "game/frontend/ingame/volume_sliders.h"

/// Builds the three menus of the `InGamePauseMenu`. Each is opened hidden, and belongs to the `MenuManager`.
namespace tavrolo::ingame {

inline constexpr const char* kContainer = "Container";
inline constexpr const char* kBorder = "Container|Background Image Border";
inline constexpr const char* kReplayEntry = "Container|ReplaySong";

inline constexpr const char* kContinueMessage = "Menu/IngamePause/ContinueGame";
inline constexpr const char* kReplayMessage = "Menu/IngamePause/ReplaySong";
inline constexpr const char* kHelpMessage = "Menu/IngamePause/HelpAndOptions";
inline constexpr const char* kSongChoiceMessage = "Menu/IngamePause/BackStagemap";
inline constexpr const char* kMainMenuMessage = "Menu/IngamePause/BackMainMenu";

inline constexpr const char* kHowToPlayMessage = "Menu/IngameHelp/HowToPlay";
inline constexpr const char* kControlsMessage = "Menu/IngameHelp/Controls";
inline constexpr const char* kAudioMessage = "Menu/IngameHelp/AudioSettings";
inline constexpr const char* kHelpBackMessage = "Menu/IngameHelp/Back";

Menu* OpenPauseMenu();
Menu* OpenHelpMenu();
Menu* OpenAudioMenu(VolumeSliders& sliders);

}  // namespace tavrolo::ingame
