#pragma once

#include <iterator>

namespace tavrolo {

struct GestureSlot {
    const char* name;

    /// The slot that is asked for instead on a balance board; -1 for the same one.
    int boardVariant = -1;
};

/// The moves that a choreography can ask for. Texts, settings and the HUD dancer's loops go by this order.
inline constexpr GestureSlot kGestureSlots[] = {
    {"MiddleLeftRightGesture"}, {"BottomLeftRightGesture"}, {"TopLeftRightGesture"},     {"ClapGesture", 24},
    {"AssClapGesture"},         {"PirouetteGesture"},       {"MiddleSpinGesture"},       {"TopSpinGesture", 23},
    {"BottomSpinGesture"},      {"SwingDownGesture"},       {"ConductGesture", 20},      {"BackForthGesture"},
    {"UpDownGesture"},          {"TopWaveGesture", 22},     {"StraightVerticalGesture"}, {"AirGuitarGesture", 21},
    {"QuorvelGesture"},         {"TwistGesture"},           {"WindshieldWipeGesture"},   {"HipShakeGesture"},
    {"PirouetteGestureWbc"},    {"AirGuitarGestureWbc"},    {"TopWaveGestureWbc"},       {"TopSpinGestureWbc"},
    {"ClapGestureWbc"},
};

inline constexpr int kGestureSlotCount = std::ssize(kGestureSlots);

}  // namespace tavrolo
