#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/foundation/delegate.h"
#include "engine/foundation/singleton.h"
#include "game/services/rules/game_types.h"
#include "game/services/song/song_description.h"
#include "game/services/song/song_event.h"
#include "game/services/song/volume_ramp.h"

namespace orvandel {
class Cast;
}

namespace tavrolo {

class AudioSample;
class AudioStream;
class InputEventListener;
struct InputEventMessage;

/// The song being danced: its music, a clock that follows the music, the beat, and the events that the clock drives.
/// Times are in seconds. Nothing is locked: the loader thread may `Load`, and the rest belongs to the main thread.
class Song : public Singleton<Song> {
public:
    static constexpr int kBeatsPerMeasure = 4;

    /// How the song reaches the layers above it. Any may be empty.
    struct Hooks {
        /// These keep the dancers in step.
        Delegate<void, float> seeked;
        Delegate<void, bool> paused;
        /// Makes an event of the kind that is chosen in the editor, or null.
        Delegate<std::unique_ptr<SongEvent>> createEvent;
    };

    Song();
    ~Song();

    void Init();
    /// `name` is the music file's. An unknown one keeps the previous record; missing events are reported.
    void Load(std::string_view name, bool withEvents);
    void Unload();

    void StartMusic();
    /// Rewinds the clock and the events.
    void Stop();
    void Restart();
    /// Events only move forward: call `ResetEvents` first to go back.
    void Seek(float seconds);
    void SetPaused(bool pause);
    bool IsPaused() const { return paused; }

    /// Does nothing while the music is not playing.
    void Update(float dt);

    /// A copy of the list's record, which the editor may change.
    SongDescription& GetRecord() { return record; }
    const SongDescription& GetRecord() const { return record; }
    void RefreshRecord();

    float GetTime() const { return time; }
    /// Times the events and whatever moves to the beat.
    float GetEventClock() const { return time; }
    /// Judges inputs and places the steps on the screen.
    float GetInputClock() const { return time + record.hudOffset; }
    SongPhase GetPhase() const { return phase; }
    /// From a `Seek` until the next update.
    bool HasSeeked() const { return seeked; }

    float GetSecondsPerBeat() const { return record.secondsPerBeat; }
    /// Whether a beat fell in the last update.
    bool HasBeatTicked() const { return beatTicked; }
    /// 0.2 on each beat, running down with the clock and below 0.
    float GetBeatPulse() const { return beatPulse; }
    float GetTimeInBeat() const { return timeInBeat; }
    /// The beats that have fallen since the start.
    int GetBeatCount() const { return beatCount; }
    float GetTimeToNextBeat() const { return GetSecondsPerBeat() - timeInBeat; }
    bool IsNearBeat() const;
    /// The end of a measure still belongs to it.
    float GetTimeInMeasure() const;
    void SetMetronomeEnabled(bool enabled) { metronomeEnabled = enabled; }

    static void SplitTime(float time, int& minutes, int& seconds, int& hundredths);
    /// Measures and beats count from 1, `index` from 0.
    static void BeatToMeasure(int index, int& measure, int& beat);

    bool IsMusicPlaying() const;
    /// These three give 0 without music.
    float GetMusicTime() const;
    float GetMusicLength() const;
    float GetMusicVolume() const;
    void SetMusicVolume(float volume);
    /// Takes the music to `level` and, after `duration`, back.
    void RampMusicVolume(float duration, float level);

    /// By rising time.
    const std::vector<SongEvent*>& GetEvents() const { return events; }
    int GetEventCount() const { return static_cast<int>(events.size()); }
    /// These three give null out of range. The cursor stands on the first event that is not done.
    SongEvent* GetEvent(int index) const { return index >= 0 && index < GetEventCount() ? events[index] : nullptr; }
    SongEvent* PeekEvent(int ahead) const { return GetEvent(cursor + ahead); }
    SongEvent* NextEvent();
    void ResetEvents();

    /// Adds an event from `Hooks::createEvent` in its place. Null when that gives none.
    SongEvent* AddEvent(float start, float duration, int track);
    /// Hands the event to the cast and puts it last: sort afterwards.
    SongEvent* AppendEvent(std::unique_ptr<SongEvent> event);
    /// Deletes it.
    void RemoveEvent(SongEvent* event);
    /// Events of equal time keep their order.
    void SortEvents();
    /// Gives each event of negative duration, but the last, the gap to the next.
    void ReindexEvents();
    /// A name that no event has yet.
    String MakeEventName() const;
    /// Null until events are loaded or added.
    Cast* GetEventsCast() const;

    /// Ends the name of the file that holds the events for a kind of device.
    static const char* GetSongFileSuffix(DeviceType device);
    /// What state parameters call a kind of device.
    static const char* GetControlName(DeviceType device);

    /// The listener is borrowed. Bit p of the mask asks for the messages of player p.
    void AddListener(InputEventListener* listener, int playerMask);
    void RemoveListener(InputEventListener* listener);
    void Broadcast(const InputEventMessage& message) const;

    Hooks hooks;

private:
    struct Subscription {
        InputEventListener* listener;
        int playerMask;
    };

    void LoadEvents(std::string_view name);
    void CollectEvents();
    void DeleteEvents();
    void Rewind();
    void UpdateBeat(float delta);
    void UpdateEvents(float delta);
    void SkipDoneEvents();
    void ShowDebugLines() const;

    SongDescription record;
    String musicPath;
    const std::unique_ptr<AudioStream> music;
    const std::unique_ptr<AudioSample> metronome;
    bool metronomeEnabled = false;
    VolumeRamp volumeRamp;

    bool paused = false;
    bool seeked = false;
    float time = 0;
    SongPhase phase = SongPhase::None;

    float timeInBeat = 0;
    float beatPulse = 0;
    int beatCount = 0;
    bool beatTicked = false;

    std::vector<SongEvent*> events;
    int cursor = 0;
    std::vector<Subscription> subscriptions;
};

}  // namespace tavrolo
