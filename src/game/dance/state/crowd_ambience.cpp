#include "game/dance/state/crowd_ambience.h"

#include <utility>

#include "game/services/audio/audio_player.h"
#include "game/services/audio/audio_player_data.h"
#include "game/services/rules/game_settings.h"

namespace tavrolo {
namespace {

constexpr const char* kGroup = "DanceState/Ambience";

/// By mood, the shares of the effects volume. The middle mood is 1, and the one below it 2.
struct Mood {
    float boos;
    float cheers;
};
constexpr Mood kMoods[] = {{0.45f, 0.1f}, {0.03f, 0.4f}, {0.2f, 0.25f}, {0.02f, 0.5f}, {0.015f, 0.6f}};

int FindMood(float approval) {
    if (approval <= 0.15f) return 0;
    if (approval <= 0.45f) return 2;
    if (approval <= 0.55f) return CrowdAmbience::kMiddleMood;
    return approval <= 0.75f ? 3 : 4;
}

SoundId AddLoop(const char* name) {
    AudioPlayer& audio = AudioPlayer::Instance();
    audio.AddSound(SoundDescription::Named(name, SoundCategory::Effect, kLoopForever, true), kGroup);
    return audio.FindSoundId(name);
}

void Ramp(SoundId loop, float seconds, float share) {
    AudioPlayer& audio = AudioPlayer::Instance();
    const VolumeLevels from = audio.GetSoundData(loop)->GetVolumeLevels();
    const float to = share * GameSettings::Instance().GetSfxVolume();
    audio.StartTransition(SoundTransition::Level, loop, seconds, false, from.left, from.right, to, to);
}

void KeepPlaying(SoundId loop, float share) {
    AudioPlayer& audio = AudioPlayer::Instance();
    if (audio.IsSoundActive(loop)) return;
    audio.PlaySound(loop, true, true, 0.1f * GameSettings::Instance().GetSfxVolume());
    Ramp(loop, 3, share);
}

}  // namespace

void CrowdAmbience::Load() {
    booSoundId = AddLoop("crowd/crowd_boo_medium_01");
    cheerSoundId = AddLoop("crowd/crowd_cheer_loop_01");
}

void CrowdAmbience::Unload() {
    AudioPlayer::Instance().UnloadGroup(kGroup);
    *this = {};
}

void CrowdAmbience::Update(std::optional<float> approval) {
    if (cheerSoundId == kNoSound) return;
    KeepPlaying(cheerSoundId, kMoods[kMiddleMood].cheers);
    if (!approval) return;
    KeepPlaying(booSoundId, 0.015f);

    const int newMood = FindMood(*approval);
    if (!std::exchange(resumedThisFrame, false) && newMood == crowdMood) return;
    crowdMood = newMood;
    Ramp(booSoundId, 2, kMoods[crowdMood].boos);
    Ramp(cheerSoundId, 2.5f, kMoods[crowdMood].cheers);
}

}  // namespace tavrolo
