#include "game/frontend/screens/leaderboards_screen.h"

#include "engine/data/messages/message_server.h"
#include "game/frontend/leaderboards/leaderboards_overlay.h"
#include "game/frontend/screens/screen_texts.h"
#include "game/services/song/song_list.h"

namespace tavrolo {
namespace {

constexpr const char* kCareerBoard = "careerLeaderboards";
constexpr const char* kSongBoard = "stageLeaderboards/";

}  // namespace

void LeaderboardsScreen::FillRing() {
    ringMenu->AddEntry(kCareerText, kCareerBoard);
    for (int song = 0; song < SongList::Instance().GetSongCount(); ++song) {
        ringMenu->AddEntry(kFirstSongText + song, kSongBoard + std::to_string(song));
    }
}

bool LeaderboardsScreen::OnMessage(MessageId id, const Variant& data) {
    if (const std::optional<int> song = GetMessageNumber(id, kSongBoard)) {
        LeaderboardsOverlay::Open(Leaderboards::GetBoardIndex(*song, true));
    } else if (IsMessage(id, kCareerBoard)) {
        LeaderboardsOverlay::Open(Leaderboards::GetOverallBoardIndex(true));
    } else {
        return RingScreen::OnMessage(id, data);
    }
    return true;
}

}  // namespace tavrolo
