#include "game/services/audio/audio_player_event.h"

#include <cmath>

#include "game/services/audio/audio_player_data.h"
#include "game/services/rules/game_settings.h"

namespace tavrolo {
namespace {

VolumeLevels MusicLevels() {
    const float volume = GameSettings::Instance().GetMusicVolume();
    return {volume, volume};
}

VolumeLevels Destination(SoundTransition kind, const AudioPlayerData& sound) {
    switch (kind) {
    case SoundTransition::PanRight: return {1};
    case SoundTransition::PanCentre: return {kCentrePan};
    case SoundTransition::FadeIn: return sound.GetStoredVolumeLevels();
    case SoundTransition::FollowMusicVolume: return MusicLevels();
    default: return {};
    }
}

}  // namespace

AudioPlayerEvent::AudioPlayerEvent(SoundTransition kind, float duration, AudioPlayerData& sound)
    : AudioPlayerEvent(kind, duration, sound, sound.GetVolumeLevels(), Destination(kind, sound)) {
    if (MovesPan()) start = {sound.GetPan()};
}

bool AudioPlayerEvent::Update(float dt) {
    elapsed += dt;
    if (elapsed < 0) return true;
    if (elapsed < duration) {
        const float progress = elapsed / duration;
        Apply({std::lerp(start.left, end.left, progress), std::lerp(start.right, end.right, progress)});
        return true;
    }

    Apply(end);
    if (kind == SoundTransition::FadeOut) sound.StopAndRestoreLevels();
    if (kind != SoundTransition::FollowMusicVolume) return false;
    elapsed = 0;
    start = end;
    end = MusicLevels();
    return true;
}

void AudioPlayerEvent::Apply(VolumeLevels values) {
    if (MovesPan()) {
        sound.SetPan(values.left);
    } else {
        sound.SetVolumeLevels(values.left, values.right);
    }
}

}  // namespace tavrolo
