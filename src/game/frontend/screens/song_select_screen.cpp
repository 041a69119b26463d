#include "game/frontend/screens/song_select_screen.h"

#include "engine/data/messages/message_server.h"
#include "game/menu/menu_input.h"
#include "game/services/rules/download_content.h"
#include "game/services/rules/game_logic.h"
#include "game/services/save/game_data.h"
#include "game/services/song/song_list.h"

namespace tavrolo {
namespace {

constexpr const char* kCustomizeClicked = "SongSelectMenu/customizeButton_Clicked";

// An entry's number is its song's, but for the download, which is danced to the steps of another song.
constexpr int kDownloadEntry = kMaxSongs;
constexpr int kDownloadStandsInFor = 14;
constexpr int kDownloadText = 100000;

}  // namespace

int CountReachedSongs() {
    int last = 0;
    for (int slot = 0; slot < kCareerSlotCount; ++slot) {
        last = std::max(last, GameData::Instance().GetCareerRecord(slot).GetHighestReachableSong(true));
    }
    return std::min(last + 1, SongList::Instance().GetSongCount());
}

void SongSelectScreen::Build() {
    SongRingScreen::Build();

    customizeButton = menu->Add<MenuButton>("SongSelectMenu/customizeButton");
    customizeButton->Place(VRect(200, 130, 130, 130), Align::Center, Align::Center);
    customizeButton->SetLayoutFlags(MenuItem::kIgnoreChildren | MenuItem::kNewBlock);
    customizeButton->SetEventAction(MenuEvent::Activated, kCustomizeClicked);
    customizeButton->SetLayering(ButtonLayering::NormalOnTop);
    customizeButton->SetImageTexture("[CP]/Menu/Textures/icons/character_selection.tga", ButtonState::Normal);
    customizeButton->SetImageTexture("[CP]/Menu/Textures/chacracter_selection_normal.tga", ButtonState::Focused);
    customizeButton->SetImageTexture("[CP]/Menu/Textures/chacracter_selection_selected.tga", ButtonState::Pressed);
    customizeButton->dropsFocusOffCursor = true;
}

void SongSelectScreen::FillRing() {
    AddSongs(CountReachedSongs());
    if (DownloadContent::Instance().IsPackFlagSet(DownloadContent::kSongPack))
        AddSong(kDownloadEntry, kDownloadText, false);
}

void SongSelectScreen::StartSong(int entry) {
    const bool isDownload = GameLogic::Instance().downloadSong = entry == kDownloadEntry;
    FrontEndHost::StartDance(isDownload ? kDownloadStandsInFor : entry);
}

void SongSelectScreen::Enter(ScreenId previous) {
    SongRingScreen::Enter(previous);
    customizeButton->SetVisible(GameLogic::Instance().GetGameMode() == GameMode::Quickplay);
}

void SongSelectScreen::GoBack() {
    // A career's song list is the stage map's, whichever way it was reached.
    if (GameLogic::Instance().IsCareerMode()) previousScreen = ScreenId::StageMap;

    switch (previousScreen) {
    case ScreenId::None:
    case ScreenId::SelectCharacter:
    case ScreenId::Customization: return host.RequestMainMenu();
    default: return host.RequestScreen(previousScreen);
    }
}

bool SongSelectScreen::HandleInput(float /*dt*/) {
    if (HandleBackKey()) return true;
    if (!IsActionOn(GameAction::kMenuCustomization) || GameLogic::Instance().IsMultiplayerMode()) return false;

    menu->SetFocus(customizeButton, MenuEvent::Activated);
    return true;
}

bool SongSelectScreen::OnMessage(MessageId id, const Variant& data) {
    if (IsMessage(id, kCustomizeClicked) || IsMessage(id, "tavrolo/menu/customize")) {
        host.RequestScreen(ScreenId::SelectCharacter);
    }
    return SongRingScreen::OnMessage(id, data);
}

}  // namespace tavrolo
