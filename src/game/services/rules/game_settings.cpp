#include "game/services/rules/game_settings.h"

#include "game/services/save/save_stream.h"

namespace tavrolo {
namespace {

bool IsVolume(float value) {
    return value >= 0 && value <= 1;
}

}  // namespace

void GameSettings::Serialize(SaveStream& stream) {
    for (float* volume : {&musicVolume, &sfxVolume, &remoteVolume}) {
        // A slider that overshot must not make the file, and the high scores in it, count as damaged.
        if (stream.IsWriting() && !IsVolume(*volume)) *volume = *volume < 0 ? 0 : 1;
        stream.SerializeFloat(*volume);
        if (!IsVolume(*volume)) stream.SetError();
    }
}

}  // namespace tavrolo
