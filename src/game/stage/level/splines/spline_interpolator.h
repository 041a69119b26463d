#pragma once

#include <memory>

#include "engine/data/object/serializer.h"
#include "game/services/engine_names.h"

namespace tavrolo {

class EditableSpline;

/// Travels along the spline of a named `SplineElement`. It looks for that element on every update until it has found
/// it, so the two may load in any order; without it, the position is the origin. Times are in seconds.
class SplineInterpolator {
public:
    /// Only `Once` eases out.
    enum class Mode { Once = 0, Loop = 1, BackAndForth = 2 };

    void Serialize(Serializer& serializer);
    void Update(float dt);

    void Reset() { elapsed = parameter = 0; }
    /// Resets when forced, or when the data asks for it.
    void Restart(bool force);

    Vector3 GetPosition() const;
    /// From 0 to 1.
    float GetParameter() const { return spline.expired() ? 0 : parameter; }

private:
    float GetSpeed() const;

    String splineElementName;
    float easeInTime = 0;
    float easeOutTime = 0;
    float totalTime = 1;
    Mode mode = Mode::Once;
    bool resetOnActivate = false;

    std::weak_ptr<const EditableSpline> spline;
    float elapsed = 0;
    float parameter = 0;
    float direction = 1;
};

}  // namespace tavrolo
