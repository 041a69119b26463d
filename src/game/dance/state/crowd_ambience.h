#pragma once

#include <optional>

#include "game/services/audio/sound_description.h"

namespace tavrolo {

/// The noise of the audience: a loop of cheers and one of boos, mixed by what it thinks of the dance. It is silent
/// until it is loaded.
class CrowdAmbience {
public:
    void Load();
    void Unload();

    /// Once a frame. The approval runs from 0 to 1; without one the crowd only cheers, at one level.
    void Update(std::optional<float> approval);
    /// For when the volume setting may have changed.
    void Remix() { resumedThisFrame = true; }

    /// Where the crowd starts.
    static constexpr int kMiddleMood = 1;

private:
    SoundId booSoundId = kNoSound;
    SoundId cheerSoundId = kNoSound;
    int crowdMood = kMiddleMood;
    /// Set when the dance resumes from a pause; the next update reads and clears it.
    bool resumedThisFrame = false;
};

}  // namespace tavrolo
