#include "game/frontend/screens/options_screen.h"

#include "engine/data/messages/message_server.h"
#include "game/frontend/overlays/how_to_play_overlay.h"
#include "game/frontend/results/high_score_screen.h"
#include "game/services/rules/game_logic.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {
namespace {

constexpr const char* kCredits = "tavrolo/menu/Credits";
constexpr const char* kAudio = "tavrolo/menu/Audio";
constexpr const char* kResolution = "tavrolo/menu/Resolution";
constexpr const char* kHighScore = "tavrolo/menu/HighScore";
constexpr const char* kHighScoreCoop = "tavrolo/menu/HighScoreCoop";
constexpr const char* kHighScoreFaceOff = "tavrolo/menu/HighScoreFaceOff";
constexpr const char* kControls = "tavrolo/menu/Controls";
constexpr const char* kHowToPlay = "tavrolo/menu/HowToPlay";
constexpr const char* kControlsSelection = "tavrolo/menu/ControlsSelection";

constexpr int kHighScoreText = 10070;
constexpr RingEntry kFirstEntries[] = {
    {10005, kCredits}, {10006, kAudio}, {20012, kResolution}, {kHighScoreText, kHighScore}};
/// Named "<high scores> <mode>".
constexpr RingEntry kModeTableEntries[] = {{10028, kHighScoreCoop}, {10029, kHighScoreFaceOff}};
constexpr RingEntry kHelpEntries[] = {{10004, kControls}, {100045, kHowToPlay}};
constexpr RingEntry kTrainingEntries[] = {{10043, kControlsSelection}};

constexpr std::pair<const char*, ScreenId> kRoutes[] = {
    {kAudio, ScreenId::Audio},
    {kResolution, ScreenId::Resolution},
    {kHowToPlay, ScreenId::HowToPlay},
    {kControlsSelection, ScreenId::ControlsSelect},
};

}  // namespace

void OptionsScreen::Create() {
    offersControlsSelection = GameLogic::Instance().trainingFlag;
    RingScreen::Create();
}

void OptionsScreen::FillRing() {
    AddEntries(kFirstEntries);
    for (const RingEntry& entry : kModeTableEntries) {
        ringMenu->AddEntry(GetMenuText(kHighScoreText) + " " + GetMenuText(entry.textId), entry.action);
    }
    AddEntries(kHelpEntries);
    if (offersControlsSelection) AddEntries(kTrainingEntries);
}

HighScoreScreen& OptionsScreen::GetHighScoreScreen() const {
    return *static_cast<HighScoreScreen*>(host.GetScreen(ScreenId::HighScores));
}

void OptionsScreen::GoBack() {
    host.RequestScreen(host.openedFromTraining ? ScreenId::StageMap : ScreenId::MainMenu);
}

bool OptionsScreen::OnMessage(MessageId id, const Variant& data) {
    for (const auto& [message, screen] : kRoutes) {
        if (!IsMessage(id, message)) continue;
        host.RequestScreen(screen);
        return true;
    }

    // The table screen forgets the two-player tables when it is left.
    if (IsMessage(id, kHighScore) || IsMessage(id, kHighScoreCoop)) {
        GetHighScoreScreen().useCoopTable = IsMessage(id, kHighScoreCoop);
        host.RequestScreen(ScreenId::HighScores);
    } else if (IsMessage(id, kHighScoreFaceOff)) {
        GetHighScoreScreen().useFaceOffTable = true;
        host.RequestScreen(ScreenId::HighScores);
    } else if (IsMessage(id, kControls)) {
        HowToPlayOverlay::OpenControls();
    } else if (IsMessage(id, kCredits)) {
        RequestSwitch(GameStateParameters("CreditsState"));
    } else {
        return RingScreen::OnMessage(id, data);
    }
    return true;
}

}  // namespace tavrolo
