#include "game/frontend/host/screen_table.h"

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
    {ScreenId::SelectCharacter, "SelectCharacter", Make<CharacterSelectScreen>},
    {ScreenId::SelectSong, "SelectSong", Make<SongSelectScreen>},
    {ScreenId::HighScores, "HighScoreScreen", Make<HighScoreScreen>},
    {ScreenId::HowToPlay, "HowToPlay", Make<HowToPlayScreen>},
};

}  // namespace

std::span<const ScreenKind> GetScreenTable() {
    return kScreens;
}

}  // namespace tavrolo
