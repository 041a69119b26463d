#include "game/frontend/screens/song_ring_screen.h"

#include <algorithm>
#include <utility>

#include "game/frontend/screens/screen_texts.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/game_settings.h"
#include "game/services/song/song_list.h"

namespace tavrolo {
namespace {

constexpr const char* kSongChosen = "songInfo/";

/// Each is followed by the entry's number.
constexpr std::pair<MenuEvent, const char*> kEntryEvents[] = {
    {MenuEvent::FocusGained, "SongSelection/CursorEnter/ID_"},
    {MenuEvent::FocusLost, "SongSelection/CursorLeave/ID_"},
    {MenuEvent::SelectionChanged, "SongSelection/ControllerEnter/ID_"},
};

}  // namespace

void SongRingScreen::AddSong(int entry, int textId, bool endsLine) {
    const int place =
        ringMenu->AddEntry(textId, String::CreateFormatted(endsLine ? "%s%d\n" : "%s%d", kSongChosen, entry));
    for (const auto& [event, prefix] : kEntryEvents) {
        ringMenu->AddEntryEventAction(place, event, prefix + std::to_string(entry));
    }
}

void SongRingScreen::AddSongs(int count) {
    const int listed = std::min(count, SongList::Instance().GetSongCount());
    for (int song = 0; song < listed; ++song) AddSong(song, kFirstSongText + song);
}

void SongRingScreen::Enter(ScreenId previous) {
    RingScreen::Enter(previous);
    host.SetMusicVolume(0);
    previewedEntry = RingMenu::kNone;
    StartPreview(0);
}

void SongRingScreen::Leave(ScreenId next) {
    preview.Close();
    host.SetMusicVolume(GameSettings::Instance().GetMusicVolume());
    RingScreen::Leave(next);
}

void SongRingScreen::Update(float /*dt*/) {
    const MenuItem* highlighted = ringMenu->GetHighlightedItem();
    if (!highlighted) return;

    const std::string_view action = highlighted->GetEventAction(MenuEvent::FocusGained);
    bool found = false;
    const int entry = StringToInt(action.substr(action.find('_') + 1), &found);
    if (found) StartPreview(entry);
}

void SongRingScreen::StartPreview(int entry) {
    if (std::exchange(previewedEntry, entry) == entry) return;

    preview.Close();
    const SongList& songs = SongList::Instance();
    if (entry >= songs.GetSongCount()) return;
    preview.Open("[PP]/Common/Music/song_previews/preview_" + songs.GetSongName(entry));
    preview.Play(GameSettings::Instance().GetMusicVolume());
}

bool SongRingScreen::OnMessage(MessageId id, const Variant& data) {
    preview.FollowHomeButton(id);
    if (const std::optional<int> entry = GetMessageNumber(id, kSongChosen)) {
        GameLogic::Instance().SetRound(0);
        GameLogic::Instance().trainingFlag = false;
        StartSong(*entry);
    }
    return RingScreen::OnMessage(id, data);
}

}  // namespace tavrolo
