#pragma once

#include <list>
#include <string_view>
#include <vector>

#include "engine/foundation/critical_section.h"
#include "engine/foundation/singleton.h"
#include "game/services/audio/audio_player_data.h"
#include "game/services/audio/audio_player_event.h"
#include "game/services/audio/sound_library.h"

namespace tavrolo {

/// Plays the game's sounds by id: limits how many sound at once, queues the rest, and runs their fades. Sounds are
/// listed in groups, so that a state can stop or unload its own in one call. A missing file is silent, not an error.
///
/// Every operation is locked, because states register their sounds on the loader thread.
class AudioPlayer : public Singleton<AudioPlayer> {
public:
    static constexpr int kMaxVoices = 16;
    static constexpr int kMaxStreams = 8;

    void Init();
    void Deinit();
    bool IsInitialized() const;

    /// The group that `AddSound` lists new sounds under. Set it back to empty, which stands for "GLOBAL", afterwards.
    void SetCurrentGroup(std::string_view group);
    String GetCurrentGroup() const;
    /// A known name keeps its id; a sound that had the id is stopped and replaced.
    void AddSound(const SoundDescription& description);
    /// The same for a group of the caller's choice, leaving the current one alone.
    void AddSound(const SoundDescription& description, std::string_view group);

    /// `kNoSound` for an unknown name.
    SoundId FindSoundId(std::string_view name) const;
    bool HasName(std::string_view name) const { return FindSoundId(name) != kNoSound; }
    bool HasSound(SoundId id) const { return GetSoundData(id) != nullptr; }
    /// Null for an unregistered id. Good until the sound is unloaded or replaced; for the main thread only.
    AudioPlayerData* GetSoundData(SoundId id) const;

    /// Unless forced, a sound waits in a queue while it is still playing or the limits are reached. An unregistered id
    /// is looked for on disk, and that first time is played with the default arguments.
    void PlaySound(SoundId id, bool force = false, bool restart = false, float level = kDefaultSoundLevel,
                   float pan = kCentrePan);
    /// True from the start of a sound until an update finds it finished.
    bool IsSoundActive(SoundId id) const;
    int GetVoiceCount() const;
    int GetStreamCount() const;

    /// These act on active sounds, and on all of them for `kAllSounds`. `StopSound` is false when there was none;
    /// `StopActiveSound` leaves them active until the next update, for `ReplayStopped`.
    bool StopSound(SoundId id);
    void StopActiveSound(SoundId id);
    void ReplayStopped(SoundId id);
    void PauseSound(SoundId id);
    void ResumeSound(SoundId id);
    /// Drops the queue and the transitions too.
    void StopAll();

    void SetMuted(bool muted, SoundId id);
    bool IsMuted(SoundId id) const;

    void StopGroup(std::string_view group);
    void UnloadGroup(std::string_view group);
    /// `kNoSound` for an empty or unknown group.
    SoundId GetRandomSoundOfGroup(std::string_view group) const;
    void PlayRandomSoundOfGroup(std::string_view group, bool force = false, bool restart = false);

    /// With `useCurrent`, pans and fades take their values from the sound, and a fade-in also plays it. Otherwise A and
    /// B are the left and right level, or A is the pan. Does nothing for an unregistered id.
    void StartTransition(SoundTransition kind, SoundId id, float duration, bool useCurrent, float startA = 0,
                         float startB = 0, float endA = 0, float endB = 0);
    void FadeInAndOut(SoundId id, float fadeInDuration, float fadeOutDuration);
    /// `side` is one of the three pans.
    void MovePan(SoundId id, SoundTransition side, float duration) { StartTransition(side, id, duration, true); }
    void ScaleLevels(SoundId id, float factor, float duration);

    /// May be called more than once in a frame of the engine: the queue and the transitions move on only once.
    void Update(float dt);

private:
    struct Request {
        AudioPlayerData* sound;
        float level;
        float pan;
    };

    SoundId AddName(std::string_view name);
    bool LoadOnDemand(SoundId id);
    void Start(const Request& request);
    bool CanStart(const AudioPlayerData& sound) const;
    void StartNextPending();
    bool EnterNewFrame();
    void Forget(SoundId id);
    void ForActive(SoundId id, void (*act)(AudioPlayerData&));

    mutable CriticalSection lock;
    bool initialized = false;
    String currentGroup;
    SoundLibrary library;
    // These three point into the library, so a sound leaves them before it leaves that.
    std::vector<AudioPlayerData*> active;
    std::vector<Request> pending;
    std::list<AudioPlayerEvent> transitions;
    std::uint64_t lastFrame = 0;
};

}  // namespace tavrolo
