#include "game/services/audio/audio_player_data.h"

#include <utility>

#include "engine/data/files/file_system.h"

namespace tavrolo {
namespace {

constexpr float kNotLoaded = -1;

float ToSeconds(int milliseconds) {
    return static_cast<float>(milliseconds) * 0.001f;
}

}  // namespace

void AudioPlayerData::Init(std::string_view path, SoundId soundId, SoundCategory soundCategory, int loopCount,
                           bool keep) {
    fileName = path;
    fileLength = path.empty() ? 0 : FileSystem::Instance().FileLength(path);
    id = soundId;
    category = soundCategory;
    keepLoaded = keep;
    SetLoopCount(loopCount);
    if (keepLoaded) Load();
}

int AudioPlayerData::GetPriority() const {
    switch (category) {
    case SoundCategory::Ambience: return 0;
    case SoundCategory::Effect: return 1;
    default: return 2;
    }
}

void AudioPlayerData::Play(float level, float pan) {
    if (state != State::Stopped) return;
    if (!IsLoaded()) Load();

    // Set up before the start: the mixer's thread may take the first frames at once.
    if (level >= 0) {
        storedLevels = {level, level};
        SetVolumeLevels(level, level);
    } else if (!muted) {
        storedLevels = GetVolumeLevels();
    }
    SetPan(pan);
    StartSource();
    state = State::Playing;
}

void AudioPlayerData::Stop() {
    if (std::exchange(state, State::Stopped) == State::Stopped) return;
    if (keepLoaded) {
        StopSource();
    } else {
        Unload();
    }
}

void AudioPlayerData::StopAndRestoreLevels() {
    Stop();
    if (!muted) Source().SetVolumeLevels(storedLevels.left, storedLevels.right);
}

void AudioPlayerData::Pause() {
    if (state != State::Playing) return;
    PauseSource(true);
    state = State::Paused;
}

void AudioPlayerData::Resume() {
    if (state != State::Paused) return;
    PauseSource(false);
    state = State::Playing;
}

void AudioPlayerData::SetMuted(bool mute) {
    if (std::exchange(muted, mute) == mute) return;
    if (mute) storedLevels = GetVolumeLevels();
    const VolumeLevels levels = mute ? VolumeLevels{} : storedLevels;
    Source().SetVolumeLevels(levels.left, levels.right);
}

void AudioPlayerData::SetVolumeLevels(float left, float right) {
    if (muted) {
        storedLevels = {left, right};
    } else if (IsLoaded()) {
        Source().SetVolumeLevels(left, right);
    }
}

float AudioPlayerData::GetPosition() const {
    return IsLoaded() ? ToSeconds(Source().GetPositionMs()) : kNotLoaded;
}

float AudioPlayerData::GetLength() {
    return IsLoaded() ? ToSeconds(Source().GetLengthMs()) : kNotLoaded;
}

VolumeLevels AudioPlayerDataStream::GetStoredVolumeLevels() const {
    return IsLoaded() || IsMuted() ? AudioPlayerData::GetStoredVolumeLevels() : GetVolumeLevels();
}

float AudioPlayerDataStream::GetLength() {
    if (IsLoaded()) return AudioPlayerData::GetLength();
    Load();
    const float length = AudioPlayerData::GetLength();
    Unload();
    return length;
}

void AudioPlayerDataStream::StopSource() {
    stream.Pause();
    stream.SetPositionMs(0);
}

}  // namespace tavrolo
