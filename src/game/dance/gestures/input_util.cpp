#include "game/dance/gestures/input_util.h"

#include <algorithm>

namespace tavrolo {

Vector3 InputUtil::GetMaxAbs(unsigned slot, unsigned count) const {
    Vector3 largest;
    for (unsigned age = 0; age < std::min(count, At(slot).history.GetStoredCount()); ++age) {
        const Vector3& jerk = GetSample(slot, age).jerk;
        largest = Max(largest, Max(jerk, -jerk));
    }
    return largest;
}

Vector3 InputUtil::GetAverage(unsigned slot, unsigned count) const {
    Vector3 sum;
    for (unsigned age = 0; age < count; ++age) sum += GetSample(slot, age).acceleration;
    return count > 0 ? sum / static_cast<float>(count) : sum;
}

void InputUtil::SetOrientation(unsigned slot, const Vector3& first, const Vector3& second) {
    At(slot).firstVector = first;
    At(slot).secondVector = second;
}

void InputUtil::ClearAllCounters() {
    for (Slot& slot : slots) slot.history.ClearCounters();
}

Vector3 InputUtil::ToReferenceFrame(const Vector3& v, const Vector3& reference, bool unit) {
    if (v.LengthSquared() == 0 || reference.LengthSquared() == 0) return {};

    const Vector3 up = reference.Normalized();
    Vector3 side = up.Cross(kAxisZ);
    if (side.LengthSquared() < FLT_EPSILON) side = up.Cross(kAxisY);  // At rest the device's z points up.
    side.Normalize();

    const Vector3 subject = unit ? v.Normalized() : v;
    return {side.Dot(subject), up.Dot(subject), up.Cross(side).Dot(subject)};
}

}  // namespace tavrolo
