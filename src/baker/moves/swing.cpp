#include "baker/moves/swing.h"

#include <algorithm>
#include <cmath>

namespace baker {
namespace {

using namespace orvandel;

// From the root of the tail to its tip, in metres, as it hangs at rest.
constexpr Vector3 kHang(0, -0.17f, -0.05f);
// How much of the tail's weight keeps it hanging as at rest rather than where the head tips it.
constexpr float kWeight = 0.45f;

// A slow spring, and bouncy, so that the tail flicks after a turn and bobs on each dip.
constexpr float kHertz = 2.2f;
constexpr float kDampingRatio = 0.4f;
constexpr int kStepsPerFrame = 4;

// The tail never swings further than this from where the head holds it, or it would pass through the neck.
constexpr float kMostDegrees = 55;

/// The shortest turn that takes the direction `from` to the direction `to`.
Quaternion TurnBetween(const Vector3& from, const Vector3& to) {
    const Vector3 axis = from.Cross(to);
    return Quaternion(1 + from.Dot(to), axis.x, axis.y, axis.z).Normalized();
}

}  // namespace

Swing::Swing(const Skeleton& skeleton) : bone(skeleton.Find("bjPonytail")) {}

void Swing::Follow(const Skeleton& skeleton, float seconds, Pose& pose) {
    if (bone == kNoBone) return;
    pose[bone].orientation = {};
    const Placement root = skeleton.ToWorld(pose)[bone];
    const float length = kHang.Length();
    const Vector3 carried = root.orientation.Rotate(kHang).Normalized();
    // At rest the tail hangs as its weight would have it, whichever way the head then tips.
    const Vector3 goal = root.position + (carried * (1 - kWeight) + kHang.Normalized() * kWeight).Normalized() * length;
    if (!started) {
        tip = goal;
        started = true;
    }

    const float stiffness = kTwoPi * kHertz;
    const float dt = seconds / kStepsPerFrame;
    for (int step = 0; step < kStepsPerFrame; ++step) {
        speed += ((goal - tip) * stiffness - speed * (2 * kDampingRatio)) * (stiffness * dt);
        tip += speed * dt;
    }

    // Measured in the head's own space, where the tail's rest lies along kHang.
    const Vector3 reach = root.orientation.Inverted().Rotate(tip - root.position);
    if (reach.LengthSquared() < 1e-8f) return;
    Quaternion turn = TurnBetween(kHang.Normalized(), reach.Normalized());
    const float degrees = RadiansToDegrees(2 * std::acos(std::clamp(turn.w, -1.0f, 1.0f)));
    if (degrees > kMostDegrees) turn = Slerp({}, turn, kMostDegrees / degrees);
    pose[bone].orientation = turn;
}

}  // namespace baker
