#pragma once

/// A control is the clock of one playing animation or pose. It turns the game's clock into a local one inside a loop,
/// counts the loops, and holds a speed, a weight and the eases in and out. What it plays, and on whom, is in its
/// bindings. Its creator frees it, unless it is told to go once unused.
///
/// Setting the clock only notes the time that has passed; the local clock catches up when it is next read.

#include <cstdint>

#include "sinew/playback/control/control_binding.h"

namespace sinew {

/// Clocks are in seconds of game time; local time runs at Speed times that.
struct sinew_control {
    ControlBinding BindingSentinel = {};

    bool Active = true;
    bool FinishCheck = false;
    bool FreeOnceUnused = false;
    bool EaseIn = false;
    bool EaseOut = false;
    bool ClampLooping = false;

    float Clock = 0;
    float PendingClockDelta = 0;
    float LocalClock = 0;  // Runs on past the ends of the first and the last loop.
    float Speed = 1;
    float LocalDuration = 0;
    int32_t LoopIndex = 0;
    int32_t LoopCount = 1;  // 0 for ever.
    float FinishClock = 0;
    float Weight = 1;

    float EaseInStart = 0;
    float EaseInEnd = 0;
    uint32_t EaseInCurve = 0xFFFF0000;  // 0, 0, 1, 1: see ease_curve.h.
    float EaseOutStart = 0;
    float EaseOutEnd = 0;
    uint32_t EaseOutCurve = 0x0000FFFF;

    void* UserData[4] = {};
    sinew_control* Next = nullptr;
    sinew_control* Previous = nullptr;
};

/// Null when memory runs out.
sinew_control* NewControl(float startClock, float localDuration);
void FreeControl(sinew_control* control);

/// These say whether they freed it.
bool FreeControlIfFinished(sinew_control* control);
bool ReleaseControlIfUnused(sinew_control& control);

/// At once, or else with its last binding.
void FreeControlWhenUnused(sinew_control& control);

// The game's clock.

inline void SetControlClock(sinew_control& control, float clock) {
    control.PendingClockDelta += clock - control.Clock;
    control.Clock = clock;
}

/// No time passes.
inline void WriteControlClock(sinew_control& control, float clock) {
    control.Clock = clock;
}
inline float ReadControlClock(const sinew_control& control) {
    return control.Clock;
}

/// For moving the origin of the game's clock: no time passes.
void ShiftControlClocks(sinew_control& control, float delta);
void ShiftAllControlClocks(float delta);

// The local clock.

float GetControlRawLocalClock(sinew_control& control);
float GetControlClampedLocalClock(sinew_control& control);

/// Neither wraps nor changes the loop index.
void SetControlRawLocalClock(sinew_control& control, float localClock);

/// Places the control so that it reaches the given local clock and loop at the reference clock.
void SyncControlLocalClock(sinew_control& control, float currentClock, float referenceClock,
                           float localClockAtReference, int32_t loopIndex);

int32_t GetControlLoopIndex(sinew_control& control);
inline void SetControlLoopIndex(sinew_control& control, int32_t loopIndex) {
    control.LoopIndex = loopIndex;
}
inline int32_t GetControlLoopCount(const sinew_control& control) {
    return control.LoopCount;
}
inline void SetControlLoopCount(sinew_control& control, int32_t loopCount) {
    control.LoopCount = loopCount;
}
inline float GetControlSpeed(const sinew_control& control) {
    return control.Speed;
}
inline void SetControlSpeed(sinew_control& control, float speed) {
    control.Speed = speed;
}
inline float GetControlLocalDuration(const sinew_control& control) {
    return control.LocalDuration;
}

/// Seconds of game time over all loops; kUnbounded for a control that loops for ever or stands still.
float GetControlDuration(const sinew_control& control);
float GetControlRemainingDuration(sinew_control& control);

/// Whether sampling may reach into a loop before and a loop after this one. The second form catches the clock up first.
void GetControlWrapFlags(const sinew_control& control, bool& wrapBefore, bool& wrapAfter);
void UpdateControlWrapFlags(sinew_control& control, bool& wrapBefore, bool& wrapAfter);
inline void SetControlClampLooping(sinew_control& control, bool clamp) {
    control.ClampLooping = clamp;
}

// Completion.

inline void SetControlFinishClock(sinew_control& control, float clock) {
    control.FinishClock = clock;
    control.FinishCheck = true;
}

inline float GetControlFinishClock(const sinew_control& control) {
    return control.FinishClock;
}
inline bool GetControlFinishCheck(const sinew_control& control) {
    return control.FinishCheck;
}
inline void SetControlFinishCheck(sinew_control& control, bool check) {
    control.FinishCheck = check;
}
inline bool ControlHasFinished(const sinew_control& control) {
    return control.FinishCheck && control.FinishClock <= control.Clock;
}
inline bool ControlIsUnused(const sinew_control& control) {
    return control.BindingSentinel.ControlNext == &control.BindingSentinel;
}

// Weight and activity. Neither stops the clock.

inline float GetControlWeight(const sinew_control& control) {
    return control.Weight;
}
void SetControlWeight(sinew_control& control, float weight);
inline bool GetControlActive(const sinew_control& control) {
    return control.Active;
}
void ActivateControl(sinew_control& control, bool active);
inline bool ControlIsActiveAndWeighted(const sinew_control& control) {
    return control.Active && control.Weight != 0;
}

/// The weight times the ease, or 0 while inactive.
float GetControlEffectiveWeight(const sinew_control& control);

/// Keeps the bindings of active, weighted controls at the head of each instance's list.
void ReorderControlBindings(sinew_control& control);

// Eases.

inline void EnableControlEaseIn(sinew_control& control, bool enable) {
    control.EaseIn = enable;
}
inline void EnableControlEaseOut(sinew_control& control, bool enable) {
    control.EaseOut = enable;
}
void DefineControlEaseIn(sinew_control& control, float startClock, float endClock, float value0, float value1,
                         float value2, float value3);
void DefineControlEaseOut(sinew_control& control, float startClock, float endClock, float value0, float value1,
                          float value2, float value3);

/// These start now, in place of any other ease, and give the clock at which they end.
float StartControlEaseIn(sinew_control& control, float duration, bool fromCurrent);
float StartControlEaseOut(sinew_control& control, float duration);

float EvaluateControlEase(const sinew_control& control);

// Enumeration. The list of all controls is newest first.

sinew_control* ControlsBegin();
sinew_control* ControlsEnd();
inline sinew_control* GetNextControl(const sinew_control* control) {
    return control ? control->Next : nullptr;
}

inline void** GetControlUserDataArray(sinew_control& control) {
    return control.UserData;
}

inline ControlBindingRing::Items BindingsOf(const sinew_control& control) {
    return ControlBindingRing::Items(control.BindingSentinel);
}
inline ControlBinding* FirstControlBinding(const sinew_control& control) {
    return control.BindingSentinel.ControlNext;
}
inline const ControlBinding* ControlBindingsEnd(const sinew_control& control) {
    return &control.BindingSentinel;
}

/// Only ever true for a control with exactly one binding.
bool ControlIsRetargeted(const sinew_control& control);
bool ControlIsMirrored(const sinew_control& control);

}  // namespace sinew
