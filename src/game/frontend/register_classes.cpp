#include "game/frontend/register_classes.h"

#include "engine/data/object/factory.h"
#include "game/frontend/credits/credits_state.h"
#include "game/frontend/host/main_menu_state.h"
#include "game/frontend/leaderboards/leaderboards_overlay.h"
#include "game/frontend/overlays/balance_board_check_overlay.h"
#include "game/frontend/overlays/how_to_play_overlay.h"
#include "game/frontend/overlays/story_overlay.h"
#include "game/frontend/popups/message_box_state.h"
#include "game/frontend/popups/save_state.h"
#include "game/frontend/startup/language_select_state.h"
#include "game/frontend/startup/splash_screen_state.h"

namespace tavrolo {

void RegisterFrontEndClasses() {
    Factory<Object>::Instance().Register<CreditsStateSettings>("CreditsStateSettings");

    Factory<GameState>& states = Factory<GameState>::Instance();
    states.Register<LanguageSelectState>("LanguageSelectState");
    states.Register<SplashScreenState>("SplashScreenState");
    states.Register<MainMenuState>("MainMenuState");
    states.Register<MessageBoxState>("MessageBoxState");
    states.Register<SaveState>("SaveState");
    states.Register<BalanceBoardCheckOverlay>("BalanceBoardCheckOverlay");
    states.Register<HowToPlayOverlay>("HowToPlayOverlay");
    states.Register<StoryModeOverlay>("StoryModeOverlay");
    states.Register<CreditsState>("CreditsState");
    states.Register<LeaderboardsOverlay>("LeaderboardsOverlay");
}

}  // namespace tavrolo
