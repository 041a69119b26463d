#include "game/dance/gestures/pose_gestures.h"

#include "game/dance/gestures/gesture_manager.h"

namespace tavrolo {

float PoseGesture::GetInterval() const {
    return GestureManager::Instance().GetSecondsPerBeat();
}

void HipShakeGesture::Update(float dt) {
    constexpr float kCalm = 0.2f;
    constexpr float kLongestStillness = 0.5f;

    const bool feelsOnlyGravity = std::abs(Newest().acceleration.LengthSquared() - 1) < 0.1f;
    stillTime = feelsOnlyGravity ? stillTime + dt : 0;
    Approach(value, Newest().activity.w < kCalm && stillTime < kLongestStillness, dt);
}

void HipShakeGesture::OnActivate() {
    value = 1;
    stillTime = 0;
}

void PirouetteGesture::Update(float dt) {
    constexpr float kRaised = -0.7f;

    Gesture::Update(dt);
    const bool raised =
        NormalizedBeyond(Newest().gravity, 1).z < kRaised || NormalizedBeyond(Newest().acceleration, 0).z < kRaised;
    Approach(value, raised, 2 * dt);
}

}  // namespace tavrolo
