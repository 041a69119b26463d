#include "sinew/playback/tracks/periodic_loop.h"

#include <algorithm>

#include "sinew/math/quaternion.h"
#include "sinew/math/scalar.h"

namespace sinew {
namespace {

/// BasisX points from the circle's centre to the start of the chord, and BasisY along the motion there.
void PlaceCircle(const float* chord, sinew_periodic_loop& loop) {
    constexpr float kHalfTurnTolerance = 0.00001f;
    float outward[3];
    VectorCrossProduct3(outward, chord, loop.Axis);
    NormalizeOrZero3(outward);

    float centreFromChord = 0;
    if (std::abs(loop.dAngle - kPi) > kHalfTurnTolerance) {
        centreFromChord = std::sqrt(std::max(loop.Radius * loop.Radius - VectorInnerProduct3(chord, chord) / 4, 0.0f));
    }
    ScaleVectorPlusScaleVector3(loop.BasisX, -0.5f, chord, loop.dAngle > kPi ? -centreFromChord : centreFromChord,
                                outward);
    NormalizeOrZero3(loop.BasisX);
    VectorCrossProduct3(loop.BasisY, loop.Axis, loop.BasisX);
    NormalizeOrZero3(loop.BasisY);
}

}  // namespace

void ComputePeriodicLoop(const float* startPosition, const float* startOrientation, const float* endPosition,
                         const float* endOrientation, float seconds, sinew_periodic_loop& loop) {
    constexpr float kSmallestRadius = 0.0001f;
    loop = {};
    float turn[4], toStartFrame[4], chord[3];
    QuaternionDifference(turn, startOrientation, endOrientation);
    VectorCopy3(loop.Axis, turn);
    NormalizeOrZero3(loop.Axis);
    loop.dAngle = 2 * std::atan2(VectorLength3(turn), turn[3]);

    QuaternionConjugate(toStartFrame, startOrientation);
    VectorSubtract3(chord, endPosition, startPosition);
    RotateVectorByQuaternion(chord, toStartFrame);
    loop.dZ = VectorInnerProduct3(chord, loop.Axis);
    ScaleVectorAdd3(chord, -loop.dZ, loop.Axis);

    const float unitChordSquared = 2 * (1 - std::cos(loop.dAngle));
    loop.Radius = unitChordSquared > 0 ? std::sqrt(VectorInnerProduct3(chord, chord) / unitChordSquared) : 0;
    if (loop.Radius >= kSmallestRadius) PlaceCircle(chord, loop);

    if (seconds > 0) {
        loop.dAngle /= seconds;
        loop.dZ /= seconds;
    }
}

void ComputePeriodicLoopVector(const sinew_periodic_loop& loop, float seconds, float* displacement) {
    const float angle = loop.dAngle * seconds;
    ScaleVectorPlusScaleVector3(displacement, loop.Radius * (std::cos(angle) - 1), loop.BasisX,
                                loop.Radius * std::sin(angle), loop.BasisY);
    ScaleVectorAdd3(displacement, loop.dZ * seconds, loop.Axis);
}

void ComputePeriodicLoopLog(const sinew_periodic_loop& loop, float seconds, float* rotation) {
    VectorCopy3(rotation, loop.Axis);
    VectorScale3(rotation, loop.dAngle * seconds);
}

void StepPeriodicLoop(const sinew_periodic_loop& loop, float seconds, float* position, float* orientation) {
    float displacement[3];
    ComputePeriodicLoopVector(loop, seconds, displacement);
    RotateVectorByQuaternion(displacement, orientation);
    VectorAdd3(position, position, displacement);

    const float halfAngle = loop.dAngle * seconds / 2;
    float turn[4] = {0, 0, 0, std::cos(halfAngle)};
    ScaleVectorAdd3(turn, std::sin(halfAngle), loop.Axis);
    QuaternionMultiply(orientation, orientation, turn);
}

}  // namespace sinew
