#pragma once

#include <array>

#include "engine/data/object/object.h"
#include "engine/data/object/serializer.h"
#include "game/dance/gestures/gesture_slots.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// How many beats each move's loop lasts when the HUD dancer shows it, stored under the move's name.
struct GestureSettings : Object {
    GestureSettings() { values.fill(1); }

    void Serialize(Serializer& serializer) override {
        for (int slot = 0; slot < kGestureSlotCount; ++slot) serializer.Field(kGestureSlots[slot].name, values[slot]);
    }

    std::array<float, kGestureSlotCount> values;
};

}  // namespace tavrolo
