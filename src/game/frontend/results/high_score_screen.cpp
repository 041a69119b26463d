#include "game/frontend/results/high_score_screen.h"

#include "engine/data/messages/message_server.h"
#include "game/frontend/screens/screen_texts.h"
#include "game/frontend/screens/song_select_screen.h"
#include "game/menu/standard_parts.h"
#include "game/services/song/song_list.h"

namespace tavrolo {
namespace {

constexpr const char* kSongChosen = "selectStageScreen/";

}  // namespace

void HighScoreScreen::Build() {
    ringContainer = menu->Add("selectStageContainer");
    ringContainer->SetSize({kReferenceScreenSize, Unit::VirtualX});
    ringContainer->SetLayoutFlags(MenuItem::kIgnoreChildren);
    ringFade = AddHighScoreFade(*ringContainer);
    ringMenu = menu->Add<RingMenu>("selectStageContainer/HighScoreStageMenu", ringContainer);
    AddPulsingOrnament(ringContainer);
    table.Build(*menu);
}

void HighScoreScreen::Destroy() {
    table.Destroy();
    RingScreen::Destroy();
}

void HighScoreScreen::FillRing() {
    const int count = CountReachedSongs();
    for (int song = 0; song < count; ++song) {
        ringMenu->AddEntry(kFirstSongText + song, String::CreateFormatted("%s%d\n", kSongChosen, song));
    }
}

void HighScoreScreen::Enter(ScreenId previous) {
    RingScreen::Enter(previous);
    ShowRing();
}

void HighScoreScreen::ShowRing() {
    table.Show(false);
    ringContainer->SetPosition(VPoint(0, 0));
    ringContainer->SetVisible(true);
    ringFade->PlayBackward(true);
    ringFade->PlayForward();
    showingTable = false;
}

void HighScoreScreen::ShowTable(int song) {
    table.useCoopTable = useCoopTable;
    table.useFaceOffTable = useFaceOffTable;
    table.Show(true);
    table.SetSongIndex(song);
    table.FillTable();
    ringFade->PlayBackward();

    // A hidden ring still follows the pointer, so it also goes out of reach.
    ringContainer->SetVisible(false);
    ringContainer->SetPosition(VPoint(-1000, 0));
    menu->ClearFocus();
    showingTable = true;
    table.tabsEnabled = true;
}

void HighScoreScreen::GoBack() {
    // The pointer stays: the ring that comes back is chosen from with it.
    if (showingTable) return ShowRing();

    useCoopTable = useFaceOffTable = false;
    if (previousScreen == ScreenId::None) return ReturnToSongChoice();
    host.RequestScreen(previousScreen);
}

bool HighScoreScreen::HandleInput(float /*dt*/) {
    return table.CheckContinueInput() || HandleBackKey();
}

bool HighScoreScreen::OnMessage(MessageId id, const Variant& data) {
    if (table.OnMessage(id, data) || IsMessage(id, kMenuContinueMessage)) return true;

    const std::optional<int> song = GetMessageNumber(id, kSongChosen);
    if (song && !showingTable && *song >= 0 && *song < SongList::Instance().GetSongCount()) {
        ShowTable(*song);
        return true;
    }
    return RingScreen::OnMessage(id, data) || IsMessage(id, "tavrolo/menu/ExitGame");
}

}  // namespace tavrolo
