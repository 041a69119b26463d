#pragma once

#include "engine/data/object/factory.h"
#include "engine/foundation/string.h"
#include "game/dance/gestures/input_util.h"

namespace tavrolo {

/// Watches one player's motion history and says, frame by frame, how well they perform one dance move.
/// The `GestureManager` owns the recognizers, and updates one only while the choreography asks for its move.
class Gesture {
public:
    explicit Gesture(const char* name = "Gesture") : name(name) {}
    virtual ~Gesture() = default;

    const char* GetName() const { return name; }
    String GetDebugText() const;

    void SetDeviceIndex(unsigned index) { device = index; }
    unsigned GetDeviceIndex() const { return device; }

    void SetActive(bool value);
    bool IsActive() const { return active; }

    /// Follows the value with some hysteresis, once there is an interval.
    bool IsRecognised() const { return recognised; }

    virtual void Update(float dt);

    /// No move has a picture of its own to add to the developer's view.
    virtual void DebugDraw() const {}

    /// The confidence, from 0 to 1.
    virtual float GetValue() const { return 1; }

    /// Whether the motion peaked in this frame.
    virtual bool HasPeak() const { return false; }

    /// The length in seconds of a beat as the player dances it; not positive while that is unknown.
    virtual float GetInterval() const { return 0; }

    /// The same, as it was some time ago.
    virtual float GetExpectedInterval(float /*secondsBack*/) const { return GetInterval(); }

    float GetScoreWeight() const { return 3; }
    float GetLimitValue() const { return FLT_MAX; }
    virtual float GetTimingTolerance() const { return 0; }
    virtual bool UsesBalanceBoard() const { return false; }

protected:
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

    const MotionSample& Newest() const { return InputUtil::Instance().GetSample(device); }
    const Vector3& Orientation() const { return InputUtil::Instance().GetFirstVector(device); }

    /// Moves a factor towards its target, a second's worth taking it all the way.
    static void Approach(float& factor, float target, float dt) { factor += (target - factor) * dt; }

private:
    const char* name;
    unsigned device = 0;
    bool active = false;
    bool recognised = false;
};

/// Makes and copies the moves by their names.
using GestureFactory = Factory<Gesture>;

/// How far a measured beat is from the wanted one: -1 to 1, and flat around 0.
float GestureDeviationCurve(float measured, float wanted, float tolerance);

}  // namespace tavrolo
