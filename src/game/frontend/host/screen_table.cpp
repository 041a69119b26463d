#include "game/frontend/host/screen_table.h"

#include "game/frontend/career/save_slot_selection_screen.h"
#include "game/frontend/career/stage_map_screen.h"
#include "game/frontend/career/training_screens.h"
#include "game/frontend/dressing/customization_screen.h"
#include "game/frontend/multiplayer/multiplayer_mode_screen.h"
#include "game/frontend/multiplayer/register_controls_screen.h"
#include "game/frontend/results/high_score_screen.h"
#include "game/frontend/screens/audio_options_screen.h"
#include "game/frontend/screens/blank_screen.h"
#include "game/frontend/screens/character_select_screen.h"
#include "game/frontend/screens/controls_select_screen.h"
#include "game/frontend/screens/how_to_play_screen.h"
#include "game/frontend/screens/leaderboards_screen.h"
#include "game/frontend/screens/main_menu_screen.h"
#include "game/frontend/screens/options_screen.h"
#include "game/frontend/screens/resolution_options_screen.h"
#include "game/frontend/screens/song_select_screen.h"

namespace tavrolo {
namespace {

template <class Screen>
std::unique_ptr<FrontEndScreen> Make(FrontEndHost& host) {
    return std::make_unique<Screen>(host);
}

constexpr ScreenKind kScreens[] = {
    {ScreenId::MainMenu, "MainMenu", Make<MainMenuScreen>},
    {ScreenId::Options, "Options", Make<OptionsScreen>},
    {ScreenId::ControlsSelect, "ControlsSelect", Make<ControlsSelectScreen>},
    {ScreenId::BalanceBoard, "BalanceBoard", Make<BalanceBoardCheckScreen>},
    {ScreenId::Audio, "Audio", Make<AudioOptionsScreen>},
    {ScreenId::Resolution, "Resolution", Make<ResolutionOptionsScreen>},
    {ScreenId::Leaderboards, "LeaderBoards", Make<LeaderboardsScreen>},
    {ScreenId::Achievements, "Achievements", Make<AchievementsScreen>},
    {ScreenId::SelectSong, "SelectSong", Make<SongSelectScreen>},
    {ScreenId::HighScores, "HighScoreScreen", Make<HighScoreScreen>},
    {ScreenId::SelectCharacter, "SelectCharacter", Make<CharacterSelectScreen>},
    {ScreenId::StageMap, "StageMap", Make<StageMapScreen>},
    {ScreenId::MultiplayerMode, "MultiplayerMode", Make<MultiplayerModeScreen>},
    {ScreenId::RegisterControls, "RegisterControls", Make<RegisterControlsScreen>},
    {ScreenId::TrainingSongSelection, "TrainingSongSelection", Make<TrainingSongSelectionScreen>},
    {ScreenId::Training, "Training", Make<TrainingScreen>},
    {ScreenId::SaveSlotSelection, "SaveSlotSelection", Make<SaveSlotSelectionScreen>},
    {ScreenId::Customization, "CustomizationScreen", Make<CustomizationScreen>, 0},
    {ScreenId::HowToPlay, "HowToPlay", Make<HowToPlayScreen>},
};

}  // namespace

std::span<const ScreenKind> GetScreenTable() {
    return kScreens;
}

}  // namespace tavrolo
