#pragma once

#include "game/dance/gestures/gesture.h"

namespace tavrolo {

/// A move that peaks once in a beat or two. A subclass finds the peaks; this class times them, and notices when
/// they stop coming or the player stands still.
class PeakBasedGesture : public Gesture {
public:
    void Update(float dt) override;
    float GetValue() const override { return state.value; }
    bool HasPeak() const override { return state.hasPeak; }
    float GetInterval() const override;
    float GetExpectedInterval(float secondsBack) const override;

protected:
    static constexpr float kEveryBeat = 1;
    static constexpr float kEveryOtherBeat = 0.5f;

    /// No hand turns round faster than this; a quicker peak is noise.
    static constexpr float kShortestPeakGap = 0.1f;

    PeakBasedGesture(const char* name, float peaksPerBeat) : Gesture(name), peakRate(peaksPerBeat) {}

    void OnActivate() override { state = {}; }

    virtual void DetectPeak(float dt) = 0;

    /// Sets the motion factor by whether the player moves at all.
    virtual void DirectionTest(float dt);

    /// Ends the interval that is running.
    void AddPeak();

    struct State {
        int phase = 0;  // The detector's own; 0 in its first frame.
        bool hasPeak = false;
        float sinceLastPeak = 0;  // The detector advances it.
        float elapsed = 0;

        // The value is the product of the four factors. The detector may lower the two qualities.
        float value = 1;
        float qualityA = 1, qualityB = 1, motionFactor = 1, missingPeakFactor = 1;

        float interval = -1;  // Between peaks, smoothed.
        int peakCount = 0;
        bool missingPeakAdded = false;
        float stillTime = 0;

        struct Peak {
            float time, interval;
        };
        HistoryRing<Peak, 8> peaks;
    } state;

private:
    void HandleMissingPeak();
    float Smoothed(float interval) const;
    float IntervalOfSong() const;

    float peakRate;
};

}  // namespace tavrolo
