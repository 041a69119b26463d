#pragma once

#include "game/frontend/screens/song_ring_screen.h"

namespace tavrolo {

/// How many songs, from the first, some career has opened up.
int CountReachedSongs();

/// The songs that any career has reached, for Quickplay and for several players.
class SongSelectScreen : public SongRingScreen {
public:
    explicit SongSelectScreen(FrontEndHost& host) : SongRingScreen(host, "SongSelectMenu", ScreenId::MainMenu) {}

    void Enter(ScreenId previous) override;
    bool HandleInput(float dt) override;
    bool OnMessage(MessageId id, const Variant& data) override;

private:
    void Build() override;
    void FillRing() override;
    void StartSong(int entry) override;
    void GoBack() override;

    MenuButton* customizeButton = nullptr;
};

}  // namespace tavrolo
