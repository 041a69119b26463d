#pragma once

#include "engine/data/object/variant.h"
#include "game/services/engine_names.h"

namespace tavrolo {

class InputEvent;

/// What an event of the song has to say about a player's input.
struct InputEventMessage {
    enum class Kind {
        /// A result was recorded, or a gesture has ended.
        Judged,
        /// The input is being held; `data` is the frame's time, as a float.
        HoldTick,
    };

    static constexpr int kAllPlayers = -1;

    const InputEvent* event = nullptr;
    Kind kind = Kind::Judged;
    /// Bit p stands for player p.
    int playerMask = kAllPlayers;
    Variant data;
};

/// Hears the messages of the players for whom it was added to the `Song`, and must be removed before it goes.
class InputEventListener {
public:
    virtual ~InputEventListener() = default;

    virtual void OnInputEvent(const InputEventMessage& message) = 0;
};

}  // namespace tavrolo
