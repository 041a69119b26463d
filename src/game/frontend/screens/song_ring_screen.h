#pragma once

#include "game/frontend/screens/ring_screen.h"

namespace tavrolo {

/// A ring of songs. A preview of the one under the pointer takes the place of the menu music.
class SongRingScreen : public RingScreen {
public:
    void Enter(ScreenId previous) override;
    void Leave(ScreenId next) override;
    void Update(float dt) override;
    bool OnMessage(MessageId id, const Variant& data) override;

    const AudioStream& GetPreview() const { return preview; }
    int GetPreviewedEntry() const { return previewedEntry; }

protected:
    using RingScreen::RingScreen;

    /// An entry's number is its song's; one beyond the song list has no preview. Its action ends in a line feed, but
    /// for the download's.
    void AddSong(int entry, int textId, bool endsLine = true);
    /// The first of the list.
    void AddSongs(int count);
    virtual void StartSong(int entry) = 0;

private:
    void StartPreview(int entry);

    LoopingMusic preview;
    int previewedEntry = RingMenu::kNone;
};

}  // namespace tavrolo
