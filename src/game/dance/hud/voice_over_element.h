#pragma once

#include "game/services/audio/sound_description.h"

namespace tavrolo {

/// One line of the announcer, whose text and sound have the same id. It lasts as long as its sound or, without a
/// recording, long enough to be read.
class VoiceOverElement {
public:
    /// Registers the sound, unless that has been done.
    explicit VoiceOverElement(SoundId id);

    SoundId GetId() const { return id; }
    const String& GetText() const { return text; }
    bool HasSound() const { return hasSound; }
    bool IsDone() const { return done; }
    void MarkDone() { done = true; }

    void Play() const;
    void Pause() const;
    void Resume() const;
    void Stop();
    void Update(float dt);

private:
    SoundId id;
    String text;
    bool hasSound = false;
    bool done = false;
    float elapsed = 0;
};

}  // namespace tavrolo
