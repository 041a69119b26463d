#pragma once

#include "game/dance/gestures/peak_based_gesture.h"

/// Moves in which the hand swings to and fro, once in two beats.
namespace tavrolo {

/// Reports each turn of the swing along one axis as a peak, and times the whole cycle.
class SwingGesture : public PeakBasedGesture {
protected:
    explicit SwingGesture(const char* name) : PeakBasedGesture(name, kEveryOtherBeat) {}

    /// A turn counts only when the hand had gathered `leastSpeed` before it.
    void DetectSwing(float acceleration, float dt, float leastSpeed = 0.2f);

private:
    float speed = 0;
};

class LeftRightGesture : public SwingGesture {
public:
    explicit LeftRightGesture(const char* name = "LeftRightGesture") : SwingGesture(name) {}

protected:
    void DetectPeak(float dt) override { DetectSwing(Newest().Swing().x, dt); }
};

/// Left and right without going up and down. The sensor cannot tell at what height the hand is held.
class LevelLeftRightGesture : public LeftRightGesture {
protected:
    using LeftRightGesture::LeftRightGesture;
    void DetectPeak(float dt) override;
};

struct BottomLeftRightGesture : LevelLeftRightGesture {
    BottomLeftRightGesture() : LevelLeftRightGesture("BottomLeftRightGesture") {}
};

struct MiddleLeftRightGesture : LevelLeftRightGesture {
    MiddleLeftRightGesture() : LevelLeftRightGesture("MiddleLeftRightGesture") {}
};

struct TopLeftRightGesture : LevelLeftRightGesture {
    TopLeftRightGesture() : LevelLeftRightGesture("TopLeftRightGesture") {}
};

class UpDownGesture : public SwingGesture {
public:
    explicit UpDownGesture(const char* name = "UpDownGesture") : SwingGesture(name) {}

protected:
    void DetectPeak(float dt) override;
};

struct QuorvelGesture : UpDownGesture {
    QuorvelGesture() : UpDownGesture("QuorvelGesture") {}
};

class BackForthGesture : public SwingGesture {
public:
    BackForthGesture() : SwingGesture("BackForthGesture") {}

protected:
    void DetectPeak(float dt) override;

    // The move is too gentle for the stillness test.
    void DirectionTest(float /*dt*/) override {}
};

/// Smooth downward strokes, four turns to a peak. A jolt spoils it for a beat.
class SwingDownGesture : public PeakBasedGesture {
public:
    explicit SwingDownGesture(const char* name = "SwingDownGesture") : PeakBasedGesture(name, kEveryOtherBeat) {}

protected:
    void DetectPeak(float dt) override;

private:
    void DetectTurn(float dt);

    float speed = 0;
    float sinceTurn = 0;
    int turns = 0;
    float joltCountdown = 0;
};

struct ConductGesture : SwingDownGesture {
    ConductGesture() : SwingDownGesture("ConductGesture") {}
};

}  // namespace tavrolo
