#include "game/stage/level/splines/spline_interpolator.h"

#include "game/stage/level/splines/spline_element.h"

namespace tavrolo {

void SplineInterpolator::Serialize(Serializer& serializer) {
    const Serializer::Group group(serializer, "SplineInterpolator");
    serializer.Field("Spline Element Name", splineElementName);
    serializer.Field("Ease In Time", easeInTime);
    serializer.Field("Ease Out Time", easeOutTime);
    serializer.Field("Total Time", totalTime);
    totalTime = MaxFloat(totalTime, easeInTime + easeOutTime);
    serializer.Field("Reset On Activate", resetOnActivate);
    serializer.Field("Mode", mode);
    if (!serializer.IsReading()) return;

    if (mode == Mode::Loop || mode == Mode::BackAndForth) {
        easeOutTime = 0;
    } else {
        mode = Mode::Once;
    }
    Reset();
}

void SplineInterpolator::Update(float dt) {
    if (spline.expired() && !splineElementName.empty()) {
        if (const SplineElement* element = SplineElementList::Instance().Find(splineElementName)) {
            spline = element->GetSpline();
        }
    }

    elapsed += dt;
    parameter += dt * GetSpeed() * direction;

    if (mode == Mode::Loop) {
        if (parameter > 1) parameter -= 1;
        if (parameter < 0) parameter += 1;
        return;
    }
    if (mode == Mode::BackAndForth) {
        if (parameter > 1) direction = -1;
        if (parameter < 0) direction = 1;
    }
    parameter = ClampFloat(0, parameter, 1);
}

void SplineInterpolator::Restart(bool force) {
    if (force || resetOnActivate) Reset();
}

Vector3 SplineInterpolator::GetPosition() const {
    const auto path = spline.lock();
    return path ? path->EvaluateWorld(parameter) : Vector3();
}

float SplineInterpolator::GetSpeed() const {
    // While easing, it covers half the ground that it would at top speed.
    const float timeAtTopSpeed = totalTime - (easeInTime + easeOutTime) / 2;
    if (timeAtTopSpeed <= 0) return 0;

    const float topSpeed = 1 / timeAtTopSpeed;
    if (elapsed < easeInTime) return elapsed / easeInTime * topSpeed;
    if (mode != Mode::Once) return topSpeed;
    if (elapsed > totalTime) return 0;
    if (elapsed > totalTime - easeOutTime) return (totalTime - elapsed) / easeOutTime * topSpeed;
    return topSpeed;
}

}  // namespace tavrolo
