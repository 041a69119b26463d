#include "game/frontend/host/front_end_host.h"

#include <utility>

#include "engine/data/messages/message_server.h"
#include "engine/foundation/log.h"
#include "game/frontend/host/screen_table.h"
#include "game/menu/menu_manager.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/game_settings.h"
#include "game/services/song/song_list.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {
namespace {

constexpr float kLeavingEnds = 0.5f;
constexpr float kEnteringEnds = 1;

// Of the player's music volume.
constexpr float kMenuMusicShare = 0.75f;
constexpr float kShareUnderStory = 0.3f;

float MusicVolume() {
    return GameSettings::Instance().GetMusicVolume();
}

}  // namespace

FrontEndHost::FrontEndHost() {
    for (const ScreenKind& kind : GetScreenTable()) {
        screens[static_cast<int>(kind.id)] = kind.make(*this);
        backdropAlpha[static_cast<int>(kind.id)] = kind.backdropAlpha;
    }
}

void FrontEndHost::Load() {
    backdrop.Load();
    for (const std::unique_ptr<FrontEndScreen>& screen : screens) {
        const ScopedLock lock(MenuManager::Instance().GetLock());
        if (screen) screen->Create();
    }
    music.Open("[PP]/Common/Music/Menu/menu_music_01.wav");
}

void FrontEndHost::Unload() {
    music.Close();
    for (const std::unique_ptr<FrontEndScreen>& screen : screens) {
        if (screen) screen->Destroy();
    }
}

void FrontEndHost::RequestScreen(ScreenId id) {
    if (GetScreen(id)) requestedScreen = id;
}

void FrontEndHost::SelectScreenByName(std::string_view name) {
    for (const ScreenKind& kind : GetScreenTable()) {
        if (EqualsNoCase(kind.name, name)) RequestScreen(kind.id);
    }
}

FrontEndScreen* FrontEndHost::GetScreen(ScreenId id) const {
    return id == ScreenId::None ? nullptr : screens[static_cast<int>(id)].get();
}

bool FrontEndHost::HandleInput(float dt) {
    FrontEndScreen* screen = GetActiveScreen();
    return screen && screen->HandleInput(dt);
}

void FrontEndHost::Update(float dt) {
    if (GameLogic::Instance().storyPopupShown) SetMusicVolume(kShareUnderStory * MusicVolume());
    if (requestedScreen != ScreenId::None) TakeRequest();
    phaseTime += dt;
    backdrop.Update(dt);

    if (FrontEndScreen* screen = GetActiveScreen()) {
        screen->Update(dt);
    } else if (phase == Phase::Leaving && phaseTime > kLeavingEnds) {
        StartEntering();
    } else if (phase == Phase::Entering && phaseTime > kEnteringEnds) {
        FinishEntering();
    }
}

void FrontEndHost::TakeRequest() {
    nextScreen = std::exchange(requestedScreen, ScreenId::None);
    if (FrontEndScreen* screen = GetScreen(currentScreen)) {
        screen->Leave(nextScreen);
        phase = Phase::Leaving;
        phaseTime = 0;
        backdrop.SlideOut();
    } else {
        StartEntering();
        if (!GetScreen(nextScreen)->SlidesIn()) phaseTime = kEnteringEnds;
    }
}

void FrontEndHost::StartEntering() {
    phase = Phase::Entering;
    phaseTime = kLeavingEnds;
    backdrop.SlideIn();
}

void FrontEndHost::FinishEntering() {
    FrontEndScreen& screen = *GetScreen(nextScreen);
    screen.Enter(currentScreen);
    currentScreen = nextScreen;
    phase = Phase::Idle;
    screen.OnEntered();
    LoadStepHook("Entered screen %d", static_cast<int>(currentScreen));
}

void FrontEndHost::Render() {
    const ScreenId shownId = phase == Phase::Entering ? nextScreen : currentScreen;
    if (const FrontEndScreen* shown = GetScreen(shownId); shown && shown->DrawsBackground()) {
        Backdrop::DrawFill(backdropAlpha[static_cast<int>(shownId)]);
        if (!shown->PlainBackdrop()) backdrop.DrawPicture();
    }
    if (FrontEndScreen* screen = GetScreen(currentScreen)) screen->Render();
}

bool FrontEndHost::OnMessage(MessageId id, const Variant& data) {
    music.FollowHomeButton(id);
    FrontEndScreen* screen = GetActiveScreen();
    if (!screen) return false;

    if (IsMessage(id, "storymode/popup close")) SetMusicVolume(MusicVolume());
    return screen->OnMessage(id, data);
}

void FrontEndHost::StartMenuMusic() {
    music.Play(kMenuMusicShare * MusicVolume());
}

void FrontEndHost::StartDance(int songIndex, bool training) {
    const SongList& songs = SongList::Instance();
    if (songIndex < 0 || songIndex >= songs.GetSongCount()) {
        DebugPrint("Cannot dance to song %d: the song list has %d.", songIndex, songs.GetSongCount());
        return;
    }
    const SongDescription& song = songs.GetSong(songIndex);
    const String level = song.associatedLevel.empty() ? String("TestLevel") : song.associatedLevel;
    GameStateParameters parameters("DanceState");
    if (training) parameters.SetInt("IsTraining", 1);
    RequestSwitch(parameters.SetString("Level", level).SetString("Song", song.name));
}

}  // namespace tavrolo
