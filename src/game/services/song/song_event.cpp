#include "game/services/song/song_event.h"

#include "engine/data/object/factory.h"
#include "engine/data/object/serializer.h"
#include "game/services/song/song.h"

namespace tavrolo {

void SongEvent::Serialize(Serializer& serializer) {
    serializer.Field("Time", time);
    serializer.Field("Duration", duration);
    serializer.Field("EventTrack", track);
}

void SongEvent::ToString(String& text) const {
    text = Factory<Object>::Instance().GetClassName(*this);
}

void SongEvent::UpdateTiming(float dt) {
    const float clock = Song::Instance().GetEventClock();
    if (state == State::Waiting && time - lead <= clock) SetState(State::Announced);
    if (state == State::Announced && time <= clock) SetState(State::Running);
    if (state == State::Running && time + duration <= clock) SetState(State::Ended);
    if (state == State::Ended && time + duration + tail <= clock) SetState(State::Done);

    // Also in the frame that enters a state, or a press exactly on the beat would be lost.
    switch (state) {
    case State::Announced: return UpdateAnnounced(dt);
    case State::Running: return UpdateRunning(dt);
    case State::Ended: return UpdateEnded(dt);
    default: return;
    }
}

void SongEvent::SetState(State newState) {
    switch (newState) {
    case State::Announced: OnAnnounce(); break;
    case State::Running: OnStart(); break;
    case State::Ended: OnEnd(); break;
    case State::Done: OnDone(); break;
    default: break;
    }
    state = newState;
}

}  // namespace tavrolo
