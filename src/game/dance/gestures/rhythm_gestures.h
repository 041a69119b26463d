#pragma once

#include "game/dance/gestures/peak_based_gesture.h"

/// Moves that shake along one axis, changing side on every beat.
namespace tavrolo {

/// Counts the changes of side along one axis, each of which must follow a firm push.
class RhythmWithoutGravityGesture : public PeakBasedGesture {
public:
    /// Whose axes are meant: the device's own, or those in which y is up.
    enum class Frame { Device, Upright };

    explicit RhythmWithoutGravityGesture(const char* name = "RhythmWithoutGravityGesture", int axis = 0,
                                         int beatsPerPeak = 2, Frame frame = Frame::Device)
        : PeakBasedGesture(name, 1.0f / static_cast<float>(beatsPerPeak)),
          axis(axis),
          beatsPerPeak(beatsPerPeak),
          frame(frame) {}

protected:
    void DetectPeak(float dt) final;

    /// How well the hand is held at this moment, from 0 to 1.
    virtual float JudgeForm() const { return 1; }

private:
    void DetectChangeOfSide();

    int axis;
    int beatsPerPeak;
    Frame frame;
    bool onPositiveSide = false;
    bool armed = true;
    int changes = 0;
};

class StraightVerticalGesture : public RhythmWithoutGravityGesture {
public:
    StraightVerticalGesture() : RhythmWithoutGravityGesture("StraightVerticalGesture", 1, 2, Frame::Upright) {}

protected:
    float JudgeForm() const override;
};

class TopWaveGesture : public RhythmWithoutGravityGesture {
public:
    TopWaveGesture() : RhythmWithoutGravityGesture("TopWaveGesture", 0) {}

protected:
    float JudgeForm() const override;
};

class TwistGesture : public RhythmWithoutGravityGesture {
public:
    TwistGesture() : RhythmWithoutGravityGesture("TwistGesture", 2) {}

protected:
    float JudgeForm() const override;
};

class WindshieldWipeGesture : public RhythmWithoutGravityGesture {
public:
    WindshieldWipeGesture() : RhythmWithoutGravityGesture("WindshieldWipeGesture", 0) {}

protected:
    float JudgeForm() const override;
};

}  // namespace tavrolo
