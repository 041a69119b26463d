#include "game/dance/gestures/spin_gestures.h"

#include <algorithm>

#include "game/dance/gestures/gesture_manager.h"

namespace tavrolo {
namespace {

// Gravity's z beyond which the hand points at the floor.
constexpr float kHeldLow = 0.4f;

int Sign(float value, float deadZone) {
    return (value > deadZone) - (value < -deadZone);
}

/// Bad form is forgiven as far as the song is fast.
float Leniently(bool goodForm) {
    return goodForm ? 1 : GestureManager::Instance().GetTempoFactor();
}

}  // namespace

void SpinGesture::DetectSpin(const Vector3& acceleration, float deadZone, float dt) {
    state.sinceLastPeak += dt;
    if (state.sinceLastPeak <= kShortestPeakGap) return;

    const int x = Sign(acceleration.x, deadZone);
    const int y = Sign(acceleration.y, deadZone);
    const bool secondHalf = state.phase == 1;
    if (secondHalf ? y > x : x > y) {
        if (secondHalf) AddPeak();
        state.hasPeak = true;
        state.phase = !secondHalf;
    }
}

void BottomSpinGesture::DetectPeak(float dt) {
    DetectSpin(Newest().acceleration, 0, dt);
    Approach(state.qualityB, Newest().gravity.z > kHeldLow, dt);
}

void MiddleSpinGesture::DetectPeak(float dt) {
    DetectSpin(Newest().Swing(), 0.25f, dt);

    const Vector3& secondOrientation = InputUtil::Instance().GetSecondVector(GetDeviceIndex());
    const float tilt =
        std::min({std::abs(Orientation().z), std::abs(secondOrientation.z), std::abs(Newest().acceleration.z)});
    Approach(state.qualityB, Leniently(tilt < 0.7f), dt);
}

void TopSpinGesture::DetectPeak(float dt) {
    DetectSpin(Newest().acceleration, 0, dt);
    Approach(state.qualityB, Leniently(Newest().gravity.z < kHeldLow), dt);
}

}  // namespace tavrolo
