#pragma once

#include "game/services/audio/audio_source.h"

namespace tavrolo {

class AudioPlayerData;

enum class SoundTransition {
    PanLeft = 0,
    PanRight = 1,
    PanCentre = 2,
    FadeIn = 3,
    FadeOut = 4,  ///< Stops the sound at its end.
    Level = 5,
    Lower = 6,
    FollowMusicVolume = 7,  ///< Never ends: ramps to the music volume, again and again.
};

/// A straight ramp of one sound's pan or levels. The sound must outlive it.
class AudioPlayerEvent {
public:
    /// Starts from what the sound has now. A pan goes to its side, a fade-in to the stored levels, the rest to silence.
    AudioPlayerEvent(SoundTransition kind, float duration, AudioPlayerData& sound);
    /// A pan uses the left values only.
    AudioPlayerEvent(SoundTransition kind, float duration, AudioPlayerData& sound, VolumeLevels start, VolumeLevels end)
        : kind(kind), duration(duration), sound(sound), start(start), end(end) {}

    void Delay(float seconds) { elapsed -= seconds; }

    /// False once it is over, with the end values applied.
    bool Update(float dt);

    const AudioPlayerData& GetSound() const { return sound; }

private:
    bool MovesPan() const { return kind <= SoundTransition::PanCentre; }
    void Apply(VolumeLevels values);

    SoundTransition kind;
    float duration;
    float elapsed = 0;
    AudioPlayerData& sound;
    VolumeLevels start;
    VolumeLevels end;
};

}  // namespace tavrolo
