#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/foundation/singleton.h"
#include "game/dance/hud/voice_over_element.h"
#include "game/menu/layout/align.h"
#include "game/menu/layout/units.h"

namespace tavrolo {

class VoiceOverDisplay;

/// The lines of one situation's key, by sub key.
struct VoiceOverGroup {
    int key = 0;
    std::map<int, std::vector<SoundId>> lines;
    /// Whether the lines are told apart by a sub key other than 0.
    bool hasSubKeys = false;

    /// Creates the list, with room for a few lines, if it is missing.
    std::vector<SoundId>& GetLines(int subKey);
};

/// The announcer: a catalogue of lines by situation, and a queue from which they are spoken and subtitled one at a
/// time. A situation is a key and a sub key. Nothing plays, and the display cannot be moved, until it is enabled.
class VoiceOverManager : public Singleton<VoiceOverManager> {
public:
    static void InitAudio();

    /// In the `Hud`, which owns the display.
    void CreateDisplay();
    /// Null before `CreateDisplay` and after `Shutdown`.
    VoiceOverDisplay* GetDisplay() const { return display; }

    /// Both ends are included. The sounds join the `AudioPlayer`'s current group.
    void RegisterRange(SoundId first, SoundId last, int key, int subKey, bool openAtOnce);

    void Enable() { enabled = true; }
    bool IsEnabled() const { return enabled; }
    /// Whether any lines have been registered.
    bool IsRegistered() const { return registered; }
    /// Once enabled: forgets the catalogue, the queue and the display, and unloads the `Hud`.
    void Shutdown();

    /// Null for a key with no lines.
    const VoiceOverGroup* FindGroup(int key) const;
    /// Both give `kNoSound` for a situation that has no lines.
    SoundId PickRandom(int key, int subKey) const;
    /// The flag is the caller's, kept with the line.
    SoundId QueueRandom(int key, int subKey = 0, bool flag = false);
    void Queue(SoundId id, bool flag = false);
    VoiceOverElement* FindQueued(SoundId id);
    bool IsQueueShorterThan(int count) const { return std::ssize(queue) < count; }
    /// Silences the announcer.
    void Clear();

    /// Steps the `AudioPlayer` first, so that a line that has ended is known as ended.
    void Update(float dt);

    /// Lengths are those of the reference screen. Size, position and layout last until the end of the line. Starting
    /// a line shows the display, and it is hidden again once nothing is queued.
    void SetDisplayVisible(bool visible);
    void SetDisplaySize(float width, float height);
    void SetDisplayPosition(float x, float y);
    void SetDisplayLayout(Align align, Align anchor);

private:
    void StartFirstLine();
    void ResetDisplay();

    std::map<int, VoiceOverGroup> groups;
    /// The first is being spoken.
    std::deque<VoiceOverElement> queue;
    VoiceOverDisplay* display = nullptr;
    bool registered = false;
    bool enabled = false;
};

}  // namespace tavrolo
