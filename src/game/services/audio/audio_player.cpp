#include "game/services/audio/audio_player.h"

#include <algorithm>
#include <utility>

#include "engine/foundation/random.h"
#include "engine/frame/time_info.h"
#include "game/services/audio/sound_loader.h"
#include "game/services/rules/game_settings.h"

namespace tavrolo {
namespace {

using State = AudioPlayerData::State;

constexpr std::string_view kDefaultGroup = "GLOBAL";

bool IsStream(const AudioPlayerData* sound) {
    return sound->GetKind() == AudioPlayerData::Kind::Stream;
}

bool Matches(const AudioPlayerData* sound, SoundId id) {
    return id < 0 || sound->GetId() == id;
}

}  // namespace

void AudioPlayer::Init() {
    const ScopedLock guard(lock);
    initialized = true;
}

void AudioPlayer::Deinit() {
    const ScopedLock guard(lock);
    StopAll();
    if (std::exchange(initialized, false)) library = {};
}

bool AudioPlayer::IsInitialized() const {
    const ScopedLock guard(lock);
    return initialized;
}

void AudioPlayer::SetCurrentGroup(std::string_view group) {
    const ScopedLock guard(lock);
    currentGroup = group;
}

void AudioPlayer::AddSound(const SoundDescription& description) {
    AddSound(description, GetCurrentGroup());
}

void AudioPlayer::AddSound(const SoundDescription& description, std::string_view group) {
    // Loading happens outside the lock, so that the main thread's update does not wait for the disk.
    const auto add = [&](std::unique_ptr<AudioPlayerData> sound, SoundId id) {
        const ScopedLock guard(lock);
        Forget(id);
        library.Add(std::move(sound));
        library.AddToGroup(group.empty() ? kDefaultGroup : group, id);
    };

    if (description.isRange) {
        for (SoundId id = description.firstId; id <= description.lastId; ++id)
            add(CreateSound(id, std::to_string(id), description), id);
    } else {
        const SoundId id = AddName(description.name);
        add(CreateSound(id, description.name, description), id);
    }
}

String AudioPlayer::GetCurrentGroup() const {
    const ScopedLock guard(lock);
    return currentGroup;
}

SoundId AudioPlayer::AddName(std::string_view name) {
    const ScopedLock guard(lock);
    return library.AddName(name);
}

SoundId AudioPlayer::FindSoundId(std::string_view name) const {
    const ScopedLock guard(lock);
    return library.FindId(name);
}

AudioPlayerData* AudioPlayer::GetSoundData(SoundId id) const {
    const ScopedLock guard(lock);
    return library.Find(id);
}

void AudioPlayer::PlaySound(SoundId id, bool force, bool restart, float level, float pan) {
    const ScopedLock guard(lock);
    if (id < 0) return;
    if (restart) StopSound(id);

    AudioPlayerData* sound = library.Find(id);
    if (!sound) {
        if (LoadOnDemand(id)) PlaySound(id);
        return;
    }
    if (level < 0 && sound->GetCategory() != SoundCategory::Music) level = GameSettings::Instance().GetSfxVolume();
    if (force || CanStart(*sound)) {
        Start({sound, level, pan});
    } else {
        pending.push_back({sound, level, pan});
    }
}

bool AudioPlayer::LoadOnDemand(SoundId id) {
    auto sound = CreateSoundOnDemand(id, library.GetFileStem(id));
    if (!sound) return false;
    library.Add(std::move(sound));
    return true;
}

bool AudioPlayer::CanStart(const AudioPlayerData& sound) const {
    return sound.GetState() == State::Stopped && GetVoiceCount() < kMaxVoices &&
           (!IsStream(&sound) || GetStreamCount() < kMaxStreams);
}

void AudioPlayer::Start(const Request& request) {
    if (!IsSoundActive(request.sound->GetId())) active.push_back(request.sound);
    request.sound->Play(request.level, request.pan);
    // A sound forced while it is playing just goes on, but does move.
    request.sound->SetPan(request.pan);
}

bool AudioPlayer::IsSoundActive(SoundId id) const {
    const ScopedLock guard(lock);
    return std::ranges::count(active, id, &AudioPlayerData::GetId) > 0;
}

int AudioPlayer::GetVoiceCount() const {
    const ScopedLock guard(lock);
    return static_cast<int>(active.size());
}

int AudioPlayer::GetStreamCount() const {
    const ScopedLock guard(lock);
    return static_cast<int>(std::ranges::count_if(active, IsStream));
}

bool AudioPlayer::StopSound(SoundId id) {
    const ScopedLock guard(lock);
    StopActiveSound(id);
    return std::erase_if(active, [id](const AudioPlayerData* sound) { return Matches(sound, id); }) > 0;
}

void AudioPlayer::StopActiveSound(SoundId id) {
    ForActive(id, [](AudioPlayerData& sound) { sound.Stop(); });
}

void AudioPlayer::ReplayStopped(SoundId id) {
    ForActive(id, [](AudioPlayerData& sound) { sound.Play(kDefaultSoundLevel); });
}

void AudioPlayer::PauseSound(SoundId id) {
    ForActive(id, [](AudioPlayerData& sound) { sound.Pause(); });
}

void AudioPlayer::ResumeSound(SoundId id) {
    ForActive(id, [](AudioPlayerData& sound) { sound.Resume(); });
}

void AudioPlayer::ForActive(SoundId id, void (*act)(AudioPlayerData&)) {
    const ScopedLock guard(lock);
    for (AudioPlayerData* sound : active) {
        if (Matches(sound, id)) act(*sound);
    }
}

void AudioPlayer::StopAll() {
    const ScopedLock guard(lock);
    StopSound(kAllSounds);
    pending.clear();
    transitions.clear();
}

void AudioPlayer::SetMuted(bool muted, SoundId id) {
    const ScopedLock guard(lock);
    if (AudioPlayerData* sound = library.Find(id)) sound->SetMuted(muted);
}

bool AudioPlayer::IsMuted(SoundId id) const {
    const ScopedLock guard(lock);
    const AudioPlayerData* sound = library.Find(id);
    return sound && sound->IsMuted();
}

void AudioPlayer::StopGroup(std::string_view group) {
    const ScopedLock guard(lock);
    for (const SoundId id : library.GetGroup(group)) StopSound(id);
}

void AudioPlayer::UnloadGroup(std::string_view group) {
    const ScopedLock guard(lock);
    for (const SoundId id : library.GetGroup(group)) Forget(id);
    library.RemoveGroup(group);
}

void AudioPlayer::Forget(SoundId id) {
    const AudioPlayerData* sound = library.Find(id);
    if (!sound) return;
    StopSound(id);
    std::erase_if(pending, [sound](const Request& request) { return request.sound == sound; });
    std::erase_if(transitions, [sound](const AudioPlayerEvent& event) { return &event.GetSound() == sound; });
}

SoundId AudioPlayer::GetRandomSoundOfGroup(std::string_view group) const {
    const ScopedLock guard(lock);
    RandomGenerator::NextIntRange(0, 200);  // Dropped, but part of the sequence that a seed gives.
    const auto ids = library.GetGroup(group);
    return ids.empty() ? kNoSound : ids[RandomGenerator::NextIntRange(0, static_cast<int>(ids.size()))];
}

void AudioPlayer::PlayRandomSoundOfGroup(std::string_view group, bool force, bool restart) {
    if (const SoundId id = GetRandomSoundOfGroup(group); id != kNoSound) PlaySound(id, force, restart);
}

void AudioPlayer::StartTransition(SoundTransition kind, SoundId id, float duration, bool useCurrent, float startA,
                                  float startB, float endA, float endB) {
    const ScopedLock guard(lock);
    const bool fadesIn = useCurrent && kind == SoundTransition::FadeIn;
    if (fadesIn) PlaySound(id);
    AudioPlayerData* sound = library.Find(id);
    if (!sound) return;

    if (fadesIn) {
        transitions.push_back({kind, duration, *sound, {}, sound->GetStoredVolumeLevels()});
        // Now, or it would sound at full level until the next update.
        sound->SetVolumeLevels(0, 0);
    } else if (useCurrent && kind <= SoundTransition::FadeOut) {
        transitions.push_back({kind, duration, *sound});
    } else {
        transitions.push_back({kind, duration, *sound, {startA, startB}, {endA, endB}});
    }
}

void AudioPlayer::FadeInAndOut(SoundId id, float fadeInDuration, float fadeOutDuration) {
    const ScopedLock guard(lock);
    StartTransition(SoundTransition::FadeIn, id, fadeInDuration, true);
    AudioPlayerData* sound = library.Find(id);
    if (!sound) return;
    AudioPlayerEvent fadeOut(SoundTransition::FadeOut, fadeOutDuration, *sound, sound->GetStoredVolumeLevels(), {});
    fadeOut.Delay(fadeInDuration);
    transitions.push_back(fadeOut);
}

void AudioPlayer::ScaleLevels(SoundId id, float factor, float duration) {
    const ScopedLock guard(lock);
    AudioPlayerData* sound = library.Find(id);
    if (!sound) return;
    const VolumeLevels now = sound->GetVolumeLevels();
    const SoundTransition kind = factor <= 1 ? SoundTransition::Lower : SoundTransition::FadeIn;
    transitions.push_back({kind, duration, *sound, now, {now.left * factor, now.right * factor}});
}

void AudioPlayer::Update(float dt) {
    const ScopedLock guard(lock);
    std::erase_if(active, [](AudioPlayerData* sound) {
        // A stream that is kept open rewinds when it is stopped, and so never gets done.
        if (!sound->IsDone() && sound->GetState() != State::Stopped) return false;
        sound->Stop();
        return true;
    });
    if (!EnterNewFrame()) return;

    StartNextPending();
    // Oldest first, so that of two on one sound the newer has the last word.
    std::erase_if(transitions, [dt](AudioPlayerEvent& transition) { return !transition.Update(dt); });
}

bool AudioPlayer::EnterNewFrame() {
    // Where no engine counts frames, every update is one.
    const std::uint64_t frame = TimeInfo::Instance().GetFrameCount();
    return std::exchange(lastFrame, frame) != frame || frame == 0;
}

void AudioPlayer::StartNextPending() {
    if (pending.empty() || GetVoiceCount() >= kMaxVoices) return;
    const auto next = std::ranges::max_element(pending, {}, [](const Request& r) { return r.sound->GetPriority(); });
    if (next->sound->GetState() != State::Stopped) return;
    Start(*next);
    pending.erase(next);
}

}  // namespace tavrolo
