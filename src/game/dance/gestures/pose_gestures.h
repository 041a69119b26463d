#pragma once

#include "game/dance/gestures/gesture.h"

/// Moves that are judged by how the hand is held, not by a rhythm.
namespace tavrolo {

/// Always in time with the song.
class PoseGesture : public Gesture {
public:
    float GetValue() const override { return value; }
    float GetInterval() const override;

protected:
    PoseGesture(const char* name, float firstValue) : Gesture(name), value(firstValue) {}

    float value;
};

/// The hand rides on the hip: calm, but not still. It has a value, but never counts as recognised.
class HipShakeGesture : public PoseGesture {
public:
    HipShakeGesture() : PoseGesture("HipShakeGesture", 1) {}
    void Update(float dt) override;

protected:
    void OnActivate() override;

private:
    float stillTime = 0;
};

/// The hand points at the ceiling.
class PirouetteGesture : public PoseGesture {
public:
    PirouetteGesture() : PoseGesture("PirouetteGesture", 0) {}
    void Update(float dt) override;
};

}  // namespace tavrolo
