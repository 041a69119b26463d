#include "game/dance/state/crowd_ambience.h"

#include <utility>

#include "game/services/audio/audio_player.h"
#include "game/services/audio/audio_player_data.h"
#include "game/services/rules/game_settings.h"

namespace tavrolo {
namespace {

constexpr const char* kGroup = "DanceState/Ambience";

/// The levels are shares of the effects volume.
struct Mood {
    float upToApproval;
    float boos;
    float cheers;
};
constexpr Mood kMoods[] = {
    {0.15f, 0.45f, 0.1f}, {0.45f, 0.2f, 0.25f}, {0.55f, 0.03f, 0.4f}, {0.75f, 0.02f, 0.5f}, {1, 0.015f, 0.6f},
};

int FindMood(float approval) {
    int mood = 0;
    while (mood + 1 < std::ssize(kMoods) && approval > kMoods[mood].upToApproval) ++mood;
    return mood;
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

/// True when it had to be started.
bool KeepPlaying(SoundId loop, float share) {
    AudioPlayer& audio = AudioPlayer::Instance();
    if (audio.IsSoundActive(loop)) return false;
    audio.PlaySound(loop, true, true, 0.1f * GameSettings::Instance().GetSfxVolume());
    Ramp(loop, 3, share);
    return true;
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
    if (KeepPlaying(cheerSoundId, 0.4f)) crowdMood = kUndecided;
    if (approval) KeepPlaying(booSoundId, 0.015f);

    const int newMood = approval ? FindMood(*approval) : kUndecided;
    if (!std::exchange(resumedThisFrame, false) && newMood == crowdMood) return;
    crowdMood = newMood;
    Ramp(cheerSoundId, 2.5f, kMoods[crowdMood].cheers);
    if (approval) Ramp(booSoundId, 2, kMoods[crowdMood].boos);
}

}  // namespace tavrolo
