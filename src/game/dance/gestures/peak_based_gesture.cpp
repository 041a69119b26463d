#include "game/dance/gestures/peak_based_gesture.h"

#include "game/dance/gestures/gesture_manager.h"

namespace tavrolo {
namespace {

constexpr float kLongestBeat = 1.5f;
constexpr float kLeastSwing = 0.2f;
constexpr float kLongestStillness = 0.25f;

}  // namespace

void PeakBasedGesture::Update(float dt) {
    Gesture::Update(dt);
    state.elapsed += dt;
    state.hasPeak = false;
    DetectPeak(dt);
    HandleMissingPeak();
    DirectionTest(dt);
    state.value = state.motionFactor * state.missingPeakFactor * state.qualityB * state.qualityA;
}

float PeakBasedGesture::GetInterval() const {
    if (state.interval <= 0) return state.interval;
    return (state.interval < state.sinceLastPeak ? Smoothed(state.sinceLastPeak) : state.interval) * peakRate;
}

float PeakBasedGesture::GetExpectedInterval(float secondsBack) const {
    if (state.peaks.GetStoredCount() == 0) return -1;

    const float target = MaxFloat(state.elapsed - secondsBack, 0);
    State::Peak later{state.elapsed, MaxFloat(state.peaks.Get(0).interval, Smoothed(state.sinceLastPeak))};
    for (unsigned age = 0; age < state.peaks.GetStoredCount(); ++age) {
        const State::Peak& peak = state.peaks.Get(age);
        if (peak.time < target) {
            const float span = later.time - peak.time;
            return Lerp(peak.interval, later.interval, span > 0 ? (target - peak.time) / span : 0) * peakRate;
        }
        later = peak;
    }
    return later.interval * peakRate;
}

void PeakBasedGesture::DirectionTest(float dt) {
    if (Newest().Swing().Length() >= kLeastSwing) {
        state.stillTime = 0;
        state.motionFactor = 1;
        return;
    }
    state.stillTime += dt;
    if (state.stillTime > kLongestStillness) state.motionFactor = 0;
}

void PeakBasedGesture::AddPeak() {
    state.interval = Smoothed(state.sinceLastPeak);
    state.peaks.Append({state.elapsed, state.interval});
    ++state.peakCount;
    state.missingPeakAdded = false;
    state.sinceLastPeak = 0;
    state.hasPeak = true;
}

void PeakBasedGesture::HandleMissingPeak() {
    const float bound = kLongestBeat / peakRate;
    state.missingPeakFactor = state.sinceLastPeak > bound ? 0 : 1;
    if (state.sinceLastPeak <= bound) return;

    if (!state.missingPeakAdded) state.peaks.Append({state.elapsed, Smoothed(bound)});
    state.missingPeakAdded = true;
    state.sinceLastPeak = bound;
    if (state.peakCount <= 1) {
        state.interval = IntervalOfSong();
        state.peakCount = 2;
    }
}

float PeakBasedGesture::Smoothed(float interval) const {
    return state.peakCount > 0 ? Lerp(state.interval, interval, 0.5f) : IntervalOfSong();
}

float PeakBasedGesture::IntervalOfSong() const {
    return GestureManager::Instance().GetSecondsPerBeat() / peakRate;
}

}  // namespace tavrolo
