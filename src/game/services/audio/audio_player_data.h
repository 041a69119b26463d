#pragma once

#include "game/services/audio/audio_sample.h"
#include "game/services/audio/audio_stream.h"
#include "game/services/audio/sound_description.h"

namespace tavrolo {

/// One sound registered with the `AudioPlayer`, which owns it. A sound whose file is missing goes through the same
/// states in silence, and is always done.
class AudioPlayerData : NonCopyable {
public:
    enum class Kind { Sample, Stream };
    enum class State { Stopped, Playing, Paused };

    virtual ~AudioPlayerData() = default;

    /// With `keepLoaded` the file is loaded now and stays so; without, only while the sound plays.
    void Init(std::string_view path, SoundId id, SoundCategory category, int loopCount, bool keepLoaded);
    virtual void Unload() = 0;
    virtual bool IsLoaded() const = 0;

    virtual Kind GetKind() const = 0;
    State GetState() const { return state; }
    SoundId GetId() const { return id; }
    SoundCategory GetCategory() const { return category; }
    /// Of the sounds that wait for a voice, the highest goes first.
    int GetPriority() const;
    const String& GetFileName() const { return fileName; }
    std::uint64_t GetFileLength() const { return fileLength; }

    /// Each does nothing in a state from which it makes no sense. A negative level keeps the current ones.
    void Play(float level, float pan);
    void Play(float level) { Play(level, GetPan()); }
    void Stop();
    void Pause();
    void Resume();
    /// For the end of a fade-out, which must not leave the next play silent.
    void StopAndRestoreLevels();
    bool IsDone() const { return Source().IsFinished(); }

    void SetMuted(bool mute);
    bool IsMuted() const { return muted; }

    void SetPan(float pan) { Source().SetPan(pan); }
    float GetPan() const { return Source().GetPan(); }
    void SetVolumeLevels(float left, float right);
    VolumeLevels GetVolumeLevels() const { return Source().GetVolumeLevels(); }
    /// The levels at which the sound was last started or muted.
    virtual VolumeLevels GetStoredVolumeLevels() const { return storedLevels; }
    void SetLoopCount(int count) { Source().SetLoopCount(count); }

    /// In seconds; -1 while nothing is loaded.
    float GetPosition() const;
    virtual float GetLength();

protected:
    virtual AudioSource& Source() = 0;
    virtual const AudioSource& Source() const = 0;
    virtual void Load() = 0;
    virtual void StartSource() = 0;
    virtual void StopSource() = 0;
    virtual void PauseSource(bool pause) = 0;

private:
    String fileName;
    std::uint64_t fileLength = 0;
    SoundId id = kNoSound;
    SoundCategory category = SoundCategory::None;
    State state = State::Stopped;
    bool keepLoaded = true;
    bool muted = false;
    VolumeLevels storedLevels;
};

class AudioPlayerDataSample final : public AudioPlayerData {
public:
    void Unload() override { sample.Release(); }
    bool IsLoaded() const override { return sample.IsLoaded(); }
    Kind GetKind() const override { return Kind::Sample; }

private:
    AudioSource& Source() override { return sample; }
    const AudioSource& Source() const override { return sample; }
    void Load() override { sample.Load(GetFileName()); }
    void StartSource() override { sample.Start(); }
    void StopSource() override { sample.End(); }
    void PauseSource(bool pause) override { pause ? sample.Pause() : sample.Resume(); }

    AudioSample sample;
};

class AudioPlayerDataStream final : public AudioPlayerData {
public:
    void Unload() override { stream.Close(); }
    bool IsLoaded() const override { return stream.IsOpen(); }
    Kind GetKind() const override { return Kind::Stream; }

    /// A closed stream gives the levels that it would open with.
    VolumeLevels GetStoredVolumeLevels() const override;
    /// A closed stream is opened for the question.
    float GetLength() override;

private:
    AudioSource& Source() override { return stream; }
    const AudioSource& Source() const override { return stream; }
    void Load() override { stream.Open(GetFileName()); }
    void StartSource() override { stream.Start(); }
    void StopSource() override;
    void PauseSource(bool pause) override { pause ? stream.Pause() : stream.Resume(); }

    AudioStream stream;
};

}  // namespace tavrolo
