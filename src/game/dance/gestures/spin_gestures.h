#pragma once

#include "game/dance/gestures/peak_based_gesture.h"

/// Moves in which the hand draws one circle in each beat.
namespace tavrolo {

/// Finds no peaks by itself.
class SpinGesture : public PeakBasedGesture {
public:
    explicit SpinGesture(const char* name = "SpinGesture") : PeakBasedGesture(name, kEveryBeat) {}

protected:
    void DetectPeak(float /*dt*/) override {}

    /// Steps whenever the acceleration reaches the opposite quadrant; components within `deadZone` count as 0.
    void DetectSpin(const Vector3& acceleration, float deadZone, float dt);
};

class BottomSpinGesture : public SpinGesture {
public:
    BottomSpinGesture() : SpinGesture("BottomSpinGesture") {}

protected:
    void DetectPeak(float dt) override;
};

class MiddleSpinGesture : public SpinGesture {
public:
    MiddleSpinGesture() : SpinGesture("MiddleSpinGesture") {}

protected:
    void DetectPeak(float dt) override;
};

class TopSpinGesture : public SpinGesture {
public:
    TopSpinGesture() : SpinGesture("TopSpinGesture") {}

protected:
    void DetectPeak(float dt) override;
};

}  // namespace tavrolo
