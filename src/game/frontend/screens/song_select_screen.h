#pragma once

#include "game/frontend/screens/ring_screen.h"

namespace tavrolo {

/// How many songs, from the first, some career has opened up.
int CountReachedSongs();

/// The songs that any career has reached. A preview of the one under the pointer takes the place of the menu music,
/// and choosing one starts the dance.
class SongSelectScreen : public RingScreen {
public:
    explicit SongSelectScreen(FrontEndHost& host) : RingScreen(host, "SongSelectMenu", ScreenId::MainMenu) {}

    void Enter(ScreenId previous) override;
    void Leave(ScreenId next) override;
    bool HandleInput(float dt) override;
    void Update(float dt) override;
    bool OnMessage(MessageId id, const Variant& data) override;

    const AudioStream& GetPreview() const { return preview; }
    int GetPreviewedEntry() const { return previewedEntry; }

private:
    void FillRing() override;
    void Build() override;
    void GoBack() override;
    void StartPreview(int entry);

    MenuButton* customizeButton = nullptr;
    LoopingMusic preview;
    int previewedEntry = RingMenu::kNone;
};

}  // namespace tavrolo
