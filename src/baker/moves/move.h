#pragma once

#include <vector>

#include "baker/moves/controls.h"

namespace baker {

struct Key {
    float beat = 0;
    Setting setting{};
};

/// A few beats of movement that can be repeated or followed by any other. A key says where a control arrives, and when.
struct Move {
    /// With left and right exchanged.
    Move Mirrored() const;

    float beats = 0;
    /// The most beats that a control takes to reach a key. Until then it rests at the key before.
    float pace = 1;
    /// In order, from beat 0 up to but not including `beats`.
    PerControl<std::vector<Key>> keys;
};

/// A move, repeated or cut short to last `beats`.
struct Phrase {
    Move move;
    float beats = 0;
};

using Routine = std::vector<Phrase>;

float BeatsOf(const Routine& routine);

}  // namespace baker
