#pragma once

#include <climits>

#include "engine/foundation/math/vector.h"
#include "engine/foundation/singleton.h"
#include "game/dance/gestures/history_ring.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Leaves a vector that is no longer than `limit` alone, and gives any other unit length.
inline Vector3 NormalizedBeyond(const Vector3& v, float limit) {
    return v.LengthSquared() > limit * limit ? v.Normalized() : v;
}

/// One reading of a hand-held motion sensor, in its own axes and in units of gravity.
struct MotionSample {
    float time = 0;
    Vector3 acceleration;
    Vector3 jerk;
    Vector3 gravity;   // The slow part of the acceleration.
    Vector4 activity;  // How much each axis has been moving lately; w is the motion as a whole.

    /// What the hand does, without gravity.
    Vector3 Swing() const { return acceleration - NormalizedBeyond(gravity, 1); }
};

/// The motion history of each device slot, which the recognizers read instead of devices. No device of this build
/// feeds it: a motion source would call `AddSample`. A slot number beyond the last wraps.
class InputUtil : public Singleton<InputUtil> {
public:
    static constexpr unsigned kSlotCount = 4;
    static constexpr unsigned kHistorySize = 512;

    void Reset() { elapsed = 0; }
    void Update(float dt) { elapsed += dt; }
    /// The motion sensors are only read, so they take no input.
    bool HandleInput(float) { return false; }
    float GetElapsedTime() const { return elapsed; }

    void AddSample(unsigned slot, const MotionSample& sample) { At(slot).history.Append(sample); }
    const MotionSample& GetSample(unsigned slot, unsigned age = 0) const { return At(slot).history.Get(age); }
    MotionSample& GetNextSample(unsigned slot, unsigned age = 0) { return At(slot).history.GetNext(age); }

    /// How many samples the slot has ever been given.
    unsigned GetSampleNumber(unsigned slot) const { return At(slot).history.GetAppendedCount(); }

    /// The largest jerk along each axis among the latest `count` samples.
    Vector3 GetMaxAbs(unsigned slot, unsigned count = UINT_MAX) const;

    /// The mean acceleration of the latest `count` samples.
    Vector3 GetAverage(unsigned slot, unsigned count) const;

    /// Two estimates of how the device is held, as directions in its own axes.
    void SetOrientation(unsigned slot, const Vector3& first, const Vector3& second);
    const Vector3& GetFirstVector(unsigned slot) const { return At(slot).firstVector; }
    const Vector3& GetSecondVector(unsigned slot) const { return At(slot).secondVector; }

    void SetCounter(unsigned slot, unsigned position, unsigned value) { At(slot).history.Counter(position) = value; }
    unsigned CountNewest(unsigned slot) { return ++At(slot).history.NewestCounter(); }
    void ClearCounters(unsigned slot) { At(slot).history.ClearCounters(); }
    void ClearAllCounters();

    /// `v` in a frame whose y axis is `reference`; with `unit`, only its direction. Zero when either vector is.
    static Vector3 ToReferenceFrame(const Vector3& v, const Vector3& reference, bool unit);

private:
    struct Slot {
        HistoryRing<MotionSample, kHistorySize> history;
        Vector3 firstVector, secondVector;
    };

    Slot& At(unsigned slot) { return slots[slot % kSlotCount]; }
    const Slot& At(unsigned slot) const { return slots[slot % kSlotCount]; }

    Slot slots[kSlotCount];
    float elapsed = 0;
};

}  // namespace tavrolo
