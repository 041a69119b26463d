#pragma once

#include "game/dance/gestures/peak_based_gesture.h"

/// Moves with one sharp stroke on each beat.
namespace tavrolo {

class ClapGesture : public PeakBasedGesture {
public:
    explicit ClapGesture(const char* name = "ClapGesture") : PeakBasedGesture(name, kEveryBeat) {}

protected:
    void OnActivate() override;
    void DetectPeak(float dt) override;

private:
    // Only samples after this one are searched, or one impact would be heard again for as long as it is stored.
    unsigned lastSampleSeen = 0;
};

/// A clap with the hand held low.
class AssClapGesture : public ClapGesture {
public:
    AssClapGesture() : ClapGesture("AssClapGesture") {}
    void Update(float dt) override;
};

/// Only the down-stroke peaks; the up-stroke makes ready for the next.
class AirGuitarGesture : public PeakBasedGesture {
public:
    AirGuitarGesture() : PeakBasedGesture("AirGuitarGesture", kEveryBeat) {}
    float GetTimingTolerance() const override { return 0.25f; }

protected:
    void DetectPeak(float dt) override;

private:
    bool strummedDown = false;
};

}  // namespace tavrolo
