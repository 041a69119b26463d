#include "game/dance/gestures/gesture.h"

namespace tavrolo {
namespace {

constexpr float kRecogniseAbove = 0.70000005f;
constexpr float kForgetBelow = 0.5f;
constexpr float kFullDeviationSeconds = 0.15f;

}  // namespace

String Gesture::GetDebugText() const {
    return String(name).Append(active ? " (active)" : "");
}

void Gesture::SetActive(bool value) {
    if (active == value) return;
    active = value;
    if (active) {
        OnActivate();
    } else {
        OnDeactivate();
    }
}

void Gesture::Update(float /*dt*/) {
    if (GetInterval() > 0) recognised = recognised ? GetValue() >= kForgetBelow : GetValue() > kRecogniseAbove;
}

float GestureDeviationCurve(float measured, float wanted, float tolerance) {
    const float x = ClampFloat(-1, (measured - wanted) / ((tolerance + 1) * kFullDeviationSeconds), 1);
    return x * std::abs(x);
}

}  // namespace tavrolo
