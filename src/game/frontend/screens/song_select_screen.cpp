#include "game/frontend/screens/song_select_screen.h"

#include "engine/data/messages/message_server.h"
#include "game/frontend/screens/screen_texts.h"
#include "game/menu/menu_input.h"
#include "game/services/rules/download_content.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/game_settings.h"
#include "game/services/save/game_data.h"
#include "game/services/song/song_list.h"

namespace tavrolo {
namespace {

constexpr const char* kSongChosen = "songInfo/";
constexpr const char* kCustomizeClicked = "SongSelectMenu/customizeButton_Clicked";

/// Each is followed by the entry's number.
constexpr std::pair<MenuEvent, const char*> kEntryEvents[] = {
    {MenuEvent::FocusGained, "SongSelection/CursorEnter/ID_"},
    {MenuEvent::FocusLost, "SongSelection/CursorLeave/ID_"},
    {MenuEvent::SelectionChanged, "SongSelection/ControllerEnter/ID_"},
};

// An entry's number is its song's, but for the download, which is danced to the steps of another song.
constexpr int kDownloadEntry = kMaxSongs;
constexpr int kDownloadStandsInFor = 14;
constexpr int kDownloadText = 100000;

void AddEntryEvents(RingMenu& ring, int place, int entry) {
    for (const auto& [event, prefix] : kEntryEvents) {
        ring.AddEntryEventAction(place, event, prefix + std::to_string(entry));
    }
}

void StartSong(int entry) {
    GameLogic& logic = GameLogic::Instance();
    logic.downloadSong = entry == kDownloadEntry;
    logic.SetRound(0);
    logic.trainingFlag = false;
    FrontEndHost::StartDance(logic.downloadSong ? kDownloadStandsInFor : entry);
}

}  // namespace

int CountReachedSongs() {
    int last = 0;
    for (int slot = 0; slot < kCareerSlotCount; ++slot) {
        last = std::max(last, GameData::Instance().GetCareerRecord(slot).GetHighestReachableSong(true));
    }
    return std::min(last + 1, SongList::Instance().GetSongCount());
}

void SongSelectScreen::Build() {
    RingScreen::Build();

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
    for (int song = 0, count = CountReachedSongs(); song < count; ++song) {
        const String action = String::CreateFormatted("%s%d\n", kSongChosen, song);
        AddEntryEvents(*ring, ring->AddEntry(kFirstSongText + song, action), song);
    }
    if (DownloadContent::Instance().IsPackFlagSet(DownloadContent::kSongPack)) {
        const String action = kSongChosen + std::to_string(kDownloadEntry);
        AddEntryEvents(*ring, ring->AddEntry(GetMenuText(kDownloadText), action), kDownloadEntry);
    }
}

void SongSelectScreen::Enter(ScreenId previous) {
    RingScreen::Enter(previous);
    customizeButton->SetVisible(GameLogic::Instance().GetGameMode() == GameMode::Quickplay);
    host.SetMusicVolume(0);
    previewedEntry = RingMenu::kNone;
    StartPreview(0);
}

void SongSelectScreen::Leave(ScreenId next) {
    preview.Close();
    host.SetMusicVolume(GameSettings::Instance().GetMusicVolume());
    RingScreen::Leave(next);
}

void SongSelectScreen::GoBack() {
    if (GameLogic::Instance().GetGameMode() == GameMode::Career) return host.RequestScreen(ScreenId::StageMap);

    switch (previousScreen) {
    case ScreenId::None:
    case ScreenId::SelectCharacter:
    case ScreenId::Customization: return host.RequestMainMenu();
    default: return host.RequestScreen(previousScreen);
    }
}

bool SongSelectScreen::HandleInput(float dt) {
    if (RingScreen::HandleInput(dt)) return true;
    if (!IsActionOn(GameAction::kMenuCustomization) || GameLogic::Instance().IsMultiplayerMode()) return false;

    // An item that has the focus already would not hear the event.
    menu->ClearFocus();
    menu->SetFocus(customizeButton, MenuEvent::Activated);
    return true;
}

void SongSelectScreen::Update(float /*dt*/) {
    const MenuItem* highlighted = ring->GetHighlightedItem();
    if (!highlighted) return;

    const std::string_view action = highlighted->GetEventAction(MenuEvent::FocusGained);
    bool found = false;
    const int entry = StringToInt(action.substr(action.find('_') + 1), &found);
    if (found) StartPreview(entry);
}

void SongSelectScreen::StartPreview(int entry) {
    if (std::exchange(previewedEntry, entry) == entry) return;

    preview.Close();
    const SongList& songs = SongList::Instance();
    if (entry >= songs.GetSongCount()) return;
    preview.Open("[PP]/Common/Music/song_previews/preview_" + songs.GetSongName(entry));
    preview.Play(GameSettings::Instance().GetMusicVolume());
}

bool SongSelectScreen::OnMessage(MessageId id, const Variant& data) {
    preview.FollowHomeButton(id);
    if (const std::optional<int> entry = GetMessageNumber(id, kSongChosen)) StartSong(*entry);
    if (IsMessage(id, kCustomizeClicked) || IsMessage(id, "tavrolo/menu/customize")) {
        host.RequestScreen(ScreenId::SelectCharacter);
    }
    return RingScreen::OnMessage(id, data);
}

}  // namespace tavrolo
