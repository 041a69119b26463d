#pragma once

namespace tavrolo {

/// The slots of the `FrontEndHost`.
enum class ScreenId {
    None = -1,
    MainMenu,
    Options,
    ControlsSelect,
    BalanceBoard,
    Audio,
    Resolution,
    Leaderboards,
    Achievements,
    SelectCharacter,
    StageMap,
    SelectSong,
    MultiplayerMode,
    RegisterControls,
    TrainingSongSelection,
    Training,
    SaveSlotSelection,
    HighScores,
    Customization,
    HowToPlay,
};

inline constexpr int kScreenCount = static_cast<int>(ScreenId::HowToPlay) + 1;

}  // namespace tavrolo
