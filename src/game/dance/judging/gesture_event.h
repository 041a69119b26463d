#pragma once

#include "game/dance/judging/input_event.h"

namespace tavrolo {

/// Asks for a move for as long as it runs, by making it the `GestureManager`'s active one. It records no results: each
/// player's controller follows the recognizer instead.
class GestureEvent : public InputEvent {
public:
    void Serialize(Serializer& serializer) override;
    std::unique_ptr<SongEvent> Clone() const override { return std::make_unique<GestureEvent>(*this); }

    const String& GetGestureName() const { return gestureName; }
    void SetGestureName(const String& name);
    void RandomizeGesture();

    /// 1 while the event runs and the player dances the move, else 0.
    float GetHitQuality(int player) const override;

private:
    void OnStart() override { Activate(); }
    void UpdateRunning(float /*dt*/) override { Activate(); }
    void OnEnd() override;

    void Resolve();
    void Activate() const;

    String gestureName;
    // The move that is really asked for: on a balance board, the variant for that.
    String resolvedName;
};

}  // namespace tavrolo
