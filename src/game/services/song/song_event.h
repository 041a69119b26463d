#pragma once

#include <memory>

#include "engine/data/object/object.h"
#include "engine/foundation/math/rect.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Something that happens at a time of a song. The cast "SongEvents" owns the events, and the `Song` takes each through
/// its states as the clock passes it. Times are in seconds.
class SongEvent : public Object {
public:
    enum class State { Waiting, Announced, Running, Ended, Done };

    /// As a duration: the song replaces it with the gap to the next event.
    static constexpr float kUntilNextEvent = -1;

    void Serialize(Serializer& serializer) override;
    /// The name of the class.
    void ToString(String& text) const override;

    virtual std::unique_ptr<SongEvent> Clone() const = 0;
    virtual void Reset() { state = State::Waiting; }

    /// Draws the event into a rectangle of pixels, for the song editor.
    virtual void DebugDraw(const FloatRect& /*rect*/) const {}

    /// Enters, in order, every state that the song's event clock has reached, and then updates the last of them.
    void UpdateTiming(float dt);

    State GetState() const { return state; }
    /// Runs the state's entry hook, which still sees the old state.
    void SetState(State newState);

    float time = 0;
    float duration = kUntilNextEvent;
    /// How long before its time the event is announced, and how long it lives on after its end.
    float lead = 0;
    float tail = 0;
    /// The lane, on the dance bar and in the editor.
    int track = 0;
    /// Marks the event in the editor.
    bool highlighted = false;

protected:
    virtual void UpdateAnnounced(float /*dt*/) {}
    virtual void UpdateRunning(float /*dt*/) {}
    virtual void UpdateEnded(float /*dt*/) {}

    virtual void OnAnnounce() {}
    virtual void OnStart() {}
    virtual void OnEnd() {}
    virtual void OnDone() {}

private:
    State state = State::Waiting;
};

}  // namespace tavrolo
