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

    /// Once a frame. The approval runs from 0 to 1; without one the crowd only cheers.
    void Update(std::optional<float> approval);
    /// For when the volume setting may have changed.
    void Remix() { stale = true; }

private:
    static constexpr int kUndecided = 2;

    SoundId boos = kNoSound;
    SoundId cheers = kNoSound;
    int mood = kUndecided;
    bool stale = false;
};

}  // namespace tavrolo
