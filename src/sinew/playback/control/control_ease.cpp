#include "sinew/playback/control/control.h"
#include "sinew/playback/control/ease_curve.h"

namespace sinew {

void DefineControlEaseIn(sinew_control& control, float startClock, float endClock, float value0, float value1,
                         float value2, float value3) {
    control.EaseInStart = startClock;
    control.EaseInEnd = endClock;
    control.EaseInCurve = PackEaseCurve(value0, value1, value2, value3);
}

void DefineControlEaseOut(sinew_control& control, float startClock, float endClock, float value0, float value1,
                          float value2, float value3) {
    control.EaseOutStart = startClock;
    control.EaseOutEnd = endClock;
    control.EaseOutCurve = PackEaseCurve(value0, value1, value2, value3);
}

float StartControlEaseIn(sinew_control& control, float duration, bool fromCurrent) {
    const float from = fromCurrent ? EvaluateControlEase(control) : 0;
    DefineControlEaseIn(control, control.Clock, control.Clock + duration, from, from, 1, 1);
    control.EaseIn = true;
    control.EaseOut = false;
    return control.EaseInEnd;
}

float StartControlEaseOut(sinew_control& control, float duration) {
    const float from = EvaluateControlEase(control);
    DefineControlEaseOut(control, control.Clock, control.Clock + duration, from, from, 0, 0);
    control.EaseIn = false;
    control.EaseOut = true;
    return control.EaseOutEnd;
}

float EvaluateControlEase(const sinew_control& control) {
    if (!control.EaseIn && !control.EaseOut) return 1;

    const float clock = control.Clock;
    const EaseValues in = UnpackEaseCurve(control.EaseInCurve), out = UnpackEaseCurve(control.EaseOutCurve);
    const auto easingOut = [&] { return EvaluateEaseCurve(out, control.EaseOutStart, clock, control.EaseOutEnd); };

    const bool outComesFirst = control.EaseIn && control.EaseOut && control.EaseOutStart <= control.EaseInStart;
    if (outComesFirst && clock <= control.EaseOutEnd) return easingOut();
    if (outComesFirst && clock <= control.EaseInStart) {
        const float acrossGap = (clock - control.EaseOutEnd) / (control.EaseInStart - control.EaseOutEnd);
        return (1 - acrossGap) * out.back() + acrossGap * in.front();
    }
    if (control.EaseIn && clock <= control.EaseInEnd)
        return EvaluateEaseCurve(in, control.EaseInStart, clock, control.EaseInEnd);
    return control.EaseOut && !outComesFirst && control.EaseOutStart <= clock ? easingOut() : 1;
}

float GetControlEffectiveWeight(const sinew_control& control) {
    return control.Active ? EvaluateControlEase(control) * control.Weight : 0;
}

}  // namespace sinew
