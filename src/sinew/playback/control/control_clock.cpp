#include <algorithm>

#include "sinew/math/scalar.h"
#include "sinew/playback/control/control.h"

namespace sinew {
namespace {

bool HasLoopBefore(const sinew_control& control) {
    return control.LoopCount == 0 || control.LoopIndex > 0;
}

bool HasLoopAfter(const sinew_control& control) {
    return control.LoopCount == 0 || control.LoopIndex < control.LoopCount - 1;
}

/// Crosses any number of loops in one step.
void WrapControlLoops(sinew_control& control) {
    if (!(control.LocalDuration > 0)) return;
    int64_t index = int64_t{control.LoopIndex} + TruncateToInt32(control.LocalClock / control.LocalDuration) -
                    (control.LocalClock < 0 ? 1 : 0);
    if (control.LoopCount != 0) index = std::max<int64_t>(std::min<int64_t>(index, control.LoopCount - 1), 0);
    control.LocalClock -= static_cast<float>(index - control.LoopIndex) * control.LocalDuration;
    control.LoopIndex = static_cast<int32_t>(index);
}

bool NeverEnds(const sinew_control& control) {
    return control.LoopCount == 0 || control.Speed == 0;
}

}  // namespace

void ShiftControlClocks(sinew_control& control, float delta) {
    for (float* clock : {&control.Clock, &control.FinishClock, &control.EaseInStart, &control.EaseInEnd,
                         &control.EaseOutStart, &control.EaseOutEnd}) {
        *clock += delta;
    }
}

float GetControlRawLocalClock(sinew_control& control) {
    if (control.PendingClockDelta == 0) return control.LocalClock;

    control.LocalClock += control.Speed * control.PendingClockDelta;
    control.PendingClockDelta = 0;
    const bool wraps = control.LocalClock < 0 ? HasLoopBefore(control)
                                              : control.LocalClock >= control.LocalDuration && HasLoopAfter(control);
    if (wraps) WrapControlLoops(control);
    return control.LocalClock;
}

float GetControlClampedLocalClock(sinew_control& control) {
    const float clock = GetControlRawLocalClock(control);
    return clock < 0 ? 0 : std::min(clock, control.LocalDuration);
}

void SetControlRawLocalClock(sinew_control& control, float localClock) {
    control.PendingClockDelta = 0;
    control.LocalClock = localClock;
}

void SyncControlLocalClock(sinew_control& control, float currentClock, float referenceClock,
                           float localClockAtReference, int32_t loopIndex) {
    control.Clock = currentClock;
    control.LoopIndex = loopIndex;
    SetControlRawLocalClock(control, localClockAtReference - (referenceClock - currentClock) * control.Speed);
    WrapControlLoops(control);
}

int32_t GetControlLoopIndex(sinew_control& control) {
    GetControlRawLocalClock(control);
    return control.LoopIndex;
}

float GetControlDuration(const sinew_control& control) {
    return NeverEnds(control) ? kUnbounded
                              : control.LocalDuration / std::abs(control.Speed) * static_cast<float>(control.LoopCount);
}

float GetControlRemainingDuration(sinew_control& control) {
    const float clock = GetControlRawLocalClock(control);
    if (NeverEnds(control)) return kUnbounded;

    const bool forwards = control.Speed > 0;
    const int32_t wholeLoops = forwards ? control.LoopCount - control.LoopIndex - 1 : control.LoopIndex;
    if (wholeLoops < 0) return 0;
    const float rate = std::abs(control.Speed);
    return (forwards ? control.LocalDuration - clock : clock) / rate +
           control.LocalDuration / rate * static_cast<float>(wholeLoops);
}

void GetControlWrapFlags(const sinew_control& control, bool& wrapBefore, bool& wrapAfter) {
    wrapBefore = !control.ClampLooping && HasLoopBefore(control);
    wrapAfter = !control.ClampLooping && HasLoopAfter(control);
}

void UpdateControlWrapFlags(sinew_control& control, bool& wrapBefore, bool& wrapAfter) {
    GetControlRawLocalClock(control);
    GetControlWrapFlags(control, wrapBefore, wrapAfter);
}

}  // namespace sinew
