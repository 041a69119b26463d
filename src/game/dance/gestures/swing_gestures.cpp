#include "game/dance/gestures/swing_gestures.h"

#include "game/dance/gestures/gesture_manager.h"

namespace tavrolo {
namespace {

// An acceleration of this much in the first frame means that the swing is already under way.
constexpr float kUnderWay = 0.2f;

}  // namespace

void SwingGesture::DetectSwing(float acceleration, float dt, float leastSpeed) {
    int& direction = state.phase;
    if (direction == 0) {
        direction = acceleration >= kUnderWay ? -1 : 1;
        speed = state.sinceLastPeak = 0;
        return;
    }

    const float push = acceleration * static_cast<float>(direction);
    speed += MaxFloat(push * dt, 0);
    state.sinceLastPeak += dt;
    if (push < 0 && state.sinceLastPeak > kShortestPeakGap && speed > leastSpeed) {
        if (direction > 0) AddPeak();
        state.hasPeak = true;
        direction = -direction;
        speed = 0;
    }
}

void LevelLeftRightGesture::DetectPeak(float dt) {
    LeftRightGesture::DetectPeak(dt);
    Approach(state.qualityA, NormalizedBeyond(Newest().activity.Xyz(), 1).y < 0.5f, dt);
}

void UpDownGesture::DetectPeak(float dt) {
    DetectSwing(Newest().Swing().y, dt);
    Approach(state.qualityB, std::abs(NormalizedBeyond(Newest().activity.Xyz(), 0.25f).y) > 0.5f, dt);
}

void BackForthGesture::DetectPeak(float dt) {
    const MotionSample& sample = Newest();
    DetectSwing(InputUtil::ToReferenceFrame(sample.acceleration, sample.gravity, false).x, dt, 0.1f);

    const Vector3 activity = NormalizedBeyond(sample.activity.Xyz(), 1);
    const float stray = MaxFloat(0, (activity.y + activity.z) * 0.75f - activity.x);
    Approach(state.qualityA, 1 - stray, dt);
}

void SwingDownGesture::DetectPeak(float dt) {
    DetectTurn(dt);
    Approach(state.qualityA, NormalizedBeyond(Newest().activity.Xyz(), 1).y > 0.25f, dt);

    if (Newest().jerk.Length() > 1) joltCountdown = GestureManager::Instance().GetSecondsPerBeat();
    joltCountdown = MaxFloat(joltCountdown - dt, 0);
    state.qualityB = joltCountdown > 0 ? 0 : 1;
}

void SwingDownGesture::DetectTurn(float dt) {
    constexpr int kTurnsInPeak = 4;
    constexpr float kLeastSpeed = 0.2f;

    const float lift = (Newest().acceleration - Orientation()).z;
    int& direction = state.phase;
    if (direction == 0) {
        direction = lift < kUnderWay ? 1 : -1;
        speed = sinceTurn = state.sinceLastPeak = 0;
        return;
    }

    speed += Newest().acceleration.Length() * dt;
    sinceTurn += dt;
    state.sinceLastPeak += dt;
    if (lift * static_cast<float>(direction) < 0 && sinceTurn > kShortestPeakGap && speed > kLeastSpeed) {
        turns = (turns + 1) % kTurnsInPeak;
        if (turns == 0) AddPeak();
        state.hasPeak = true;
        direction = -direction;
        speed = sinceTurn = 0;
    }
}

}  // namespace tavrolo
