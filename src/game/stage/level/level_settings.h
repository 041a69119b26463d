#pragma once

#include <array>

#include "game/services/song/song_description.h"
#include "game/stage/level/editable/editable_sphere.h"

namespace tavrolo {

/// Where a level stands, and which stage set-up it shows at each moment of a song. An empty name means none.
class LevelSettings : public Object {
public:
    LevelSettings();
    LevelSettings(const LevelSettings& other);

    void Serialize(Serializer& serializer) override;

    /// Empty for `SongPhase::None`.
    String GetStageSetup(SongPhase phase) const;

    /// Its translation and rotation place the level.
    EditableSphere levelPosition;
    /// Set this after moving `levelPosition`; the `Level` clears it.
    bool changed = false;

    String preStageSetup;
    String postStageSetup;
    String starPowerSetup;
    /// By `SongPhase`.
    std::array<String, kSongPhaseCount> stageSetups;

private:
    LevelSettings& operator=(const LevelSettings&) = default;
};

}  // namespace tavrolo
