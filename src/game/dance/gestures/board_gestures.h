#pragma once

#include "game/dance/gestures/peak_based_gesture.h"

/// The moves of the balance board, which read its history instead of a motion sensor's.
namespace tavrolo {

class PeakBasedGestureWbc : public PeakBasedGesture {
public:
    void Update(float dt) override;
    bool UsesBalanceBoard() const override { return true; }

protected:
    using PeakBasedGesture::PeakBasedGesture;

    // Nobody stands quite still on a board.
    void DirectionTest(float /*dt*/) override {}
};

/// A stamp on each beat. Timing is judged loosely at first, while the player finds the beat.
class BoardPressGesture : public PeakBasedGestureWbc {
public:
    float GetTimingTolerance() const override;

protected:
    explicit BoardPressGesture(const char* name) : PeakBasedGestureWbc(name, kEveryBeat) {}

    void OnActivate() override;
    void DetectPeak(float dt) override;

private:
    bool pressed = false;
    float sinceChange = 0;
};

/// The weight goes over to the other side on each beat.
class BoardSideGesture : public PeakBasedGestureWbc {
protected:
    explicit BoardSideGesture(const char* name) : PeakBasedGestureWbc(name, kEveryBeat) {}

    void DetectPeak(float dt) override;
};

struct AirGuitarGestureWbc : BoardPressGesture {
    AirGuitarGestureWbc() : BoardPressGesture("AirGuitarGestureWbc") {}
};

struct ClapGestureWbc : BoardPressGesture {
    ClapGestureWbc() : BoardPressGesture("ClapGestureWbc") {}
};

struct TopSpinGestureWbc : BoardSideGesture {
    TopSpinGestureWbc() : BoardSideGesture("TopSpinGestureWbc") {}
};

struct TopWaveGestureWbc : BoardSideGesture {
    TopWaveGestureWbc() : BoardSideGesture("TopWaveGestureWbc") {}
};

/// A board cannot feel a turn, so this finds no peaks.
class PirouetteGestureWbc : public PeakBasedGestureWbc {
public:
    PirouetteGestureWbc() : PeakBasedGestureWbc("PirouetteGestureWbc", kEveryOtherBeat) {}

protected:
    void DetectPeak(float /*dt*/) override {}
};

}  // namespace tavrolo
