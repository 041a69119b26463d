#pragma once

#include "game/services/audio/sound_description.h"

namespace tavrolo {

/// One line of the announcer, whose text and sound have the same id. It lasts as long as its sound or, without a
/// recording, long enough to be read.
class VoiceOverElement {
public:
    /// Registers the sound, unless that has been done. The flag is the caller's, kept for it.
    explicit VoiceOverElement(SoundId id, bool flag = false);

    SoundId GetId() const { return id; }
    const String& GetText() const { return text; }
    bool HasSound() const { return hasSound; }
    bool IsDone() const { return done; }
    void MarkDone() { done = true; }
    bool IsPaused() const { return paused; }
    bool GetFlag() const { return flag; }

    void Play() const;
    void Pause();
    void Resume();
    void Stop();
    void Update(float dt);

private:
    SoundId id;
    String text;
    bool hasSound = false;
    bool flag = false;
    bool paused = false;
    bool done = false;
    float elapsed = 0;
};

}  // namespace tavrolo
