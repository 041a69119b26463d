#pragma once

#include <cstdint>
#include <string_view>

#include "engine/foundation/string.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Below `kFirstNamedSoundId` a sound's file is named by the id itself; from there up, ids are handed out to names.
using SoundId = std::int32_t;
inline constexpr SoundId kNoSound = 0;
inline constexpr SoundId kAllSounds = -1;
inline constexpr SoundId kFirstNamedSoundId = 90000;

/// Selects the folder of a sound's file, and its place in the queue when all voices are busy.
enum class SoundCategory { None = -1, VoiceOver = 0, Effect = 1, Ambience = 2, Music = 3 };

/// As a loop count.
inline constexpr int kLoopForever = 0;
/// As a level: the effects volume, except that music keeps the levels it has.
inline constexpr float kDefaultSoundLevel = -1;
inline constexpr float kCentrePan = 0.5f;

/// What to register with the `AudioPlayer`: one named sound, or a range of numbered ones.
struct SoundDescription {
    static SoundDescription Named(std::string_view name, SoundCategory category, int loopCount = 1, bool stream = false,
                                  bool openAtOnce = false, bool fullPath = false) {
        return {category, 0, 0, stream, loopCount, openAtOnce, name, false, fullPath};
    }

    static SoundDescription Numbered(SoundId id, SoundCategory category, int loopCount = 1, bool stream = false,
                                     bool openAtOnce = false) {
        return Range(id, id, category, loopCount, stream, openAtOnce);
    }

    static SoundDescription Range(SoundId first, SoundId last, SoundCategory category, int loopCount = 1,
                                  bool stream = false, bool openAtOnce = false) {
        return {category, first, last, stream, loopCount, openAtOnce};
    }

    SoundCategory category = SoundCategory::VoiceOver;
    SoundId firstId = 0;
    SoundId lastId = 0;  ///< Included.
    bool stream = false;
    int loopCount = 1;
    bool openAtOnce = false;  ///< A stream is kept open from its registration on, not just while it plays.
    String name;              ///< Relative to the category's folder, without an extension.
    bool isRange = true;
    bool fullPath = false;  ///< The name is the whole path of the file.
};

}  // namespace tavrolo
