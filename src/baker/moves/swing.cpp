#include "baker/moves/swing.h"

#include <algorithm>
#include <cmath>

namespace baker {
namespace {

using namespace orvandel;

struct Hanging {
    const char* bone;
    Vector3 hang;
    /// No further than this from where the head holds it, or it would fold back over its own root.
    float mostDegrees;
};

// The tips' rest places follow the locks in the figures' hair; left is -X.
constexpr Hanging kHangings[] = {
    {"bjPonytail", {0, -0.17f, -0.05f}, 55},        {"bjLeftPigtail", {-0.02f, -0.2f, 0.005f}, 40},
    {"bjRightPigtail", {0.02f, -0.2f, 0.005f}, 40}, {"bjLeftTwists", {-0.025f, -0.19f, 0}, 35},
    {"bjBackTwists", {0, -0.19f, -0.04f}, 35},      {"bjRightTwists", {0.025f, -0.19f, 0}, 35},
};

// How much of the hair's weight keeps it hanging as at rest rather than where the head tips it.
constexpr float kWeight = 0.45f;

// A slow spring, and bouncy, so that the hair flicks after a turn and bobs on each dip.
constexpr float kHertz = 2.2f;
constexpr float kDampingRatio = 0.4f;
constexpr int kStepsPerFrame = 4;

// What the tips keep out of, in metres: the skull in the head's space (its flesh, grown by the hair on it and the
// lock's own thickness), and each shoulder from the root of the clavicle to the top of the arm.
constexpr Vector3 kSkullCentre(0, 0.12f, 0.01f);
constexpr Vector3 kSkullRadii(0.14f, 0.16f, 0.15f);
constexpr float kShoulderRadius = 0.075f;

/// The shortest turn that takes the direction `from` to the direction `to`.
Quaternion TurnBetween(const Vector3& from, const Vector3& to) {
    const Vector3 axis = from.Cross(to);
    return Quaternion(1 + from.Dot(to), axis.x, axis.y, axis.z).Normalized();
}

/// `point` moved to the surface of the capsule round the segment from `a` to `b`, if it was inside.
Vector3 OutOfCapsule(const Vector3& point, const Vector3& a, const Vector3& b, float radius) {
    const Vector3 along = b - a;
    const float t = std::clamp((point - a).Dot(along) / std::max(along.LengthSquared(), 1e-8f), 0.0f, 1.0f);
    const Vector3 nearest = a + along * t;
    const Vector3 away = point - nearest;
    const float distance = away.Length();
    if (distance >= radius || distance < 1e-6f) return point;
    return nearest + away * (radius / distance);
}

}  // namespace

Swing::Swing(const Skeleton& skeleton)
    : head(skeleton.Find("bjHead")),
      clavicles{skeleton.Find("bjLeftClavicle"), skeleton.Find("bjRightClavicle")},
      upperArms{skeleton.Find("bjLeftUpperArm"), skeleton.Find("bjRightUpperArm")} {
    for (const Hanging& hanging : kHangings) {
        const int bone = skeleton.Find(hanging.bone);
        if (bone != kNoBone) strands.push_back({bone, hanging.hang, hanging.mostDegrees, {}, {}});
    }
}

std::vector<std::string_view> Swing::BoneNames() {
    std::vector<std::string_view> names;
    for (const Hanging& hanging : kHangings) names.emplace_back(hanging.bone);
    return names;
}

void Swing::Follow(const Skeleton& skeleton, float seconds, Pose& pose) {
    if (strands.empty()) return;
    for (const Strand& strand : strands) pose[strand.bone].orientation = {};
    const Pose world = skeleton.ToWorld(pose);

    const float stiffness = kTwoPi * kHertz;
    const float dt = seconds / kStepsPerFrame;
    for (Strand& strand : strands) {
        const Placement& root = world[strand.bone];
        const float length = strand.hang.Length();
        const Vector3 rest = strand.hang.Normalized();
        const Vector3 carried = root.orientation.Rotate(rest);
        // At rest the hair hangs as its weight would have it, whichever way the head then tips.
        const Vector3 goal = root.position + (carried * (1 - kWeight) + rest * kWeight).Normalized() * length;
        if (!started) strand.tip = goal;
        for (int step = 0; step < kStepsPerFrame; ++step) {
            strand.speed += ((goal - strand.tip) * stiffness - strand.speed * (2 * kDampingRatio)) * (stiffness * dt);
            strand.tip += strand.speed * dt;
        }
        Keep(world, strand);

        // Measured in the head's own space, where the hair's rest lies along its hang.
        const Vector3 reach = root.orientation.Inverted().Rotate(strand.tip - root.position);
        if (reach.LengthSquared() < 1e-8f) continue;
        Quaternion turn = TurnBetween(rest, reach.Normalized());
        const float degrees = RadiansToDegrees(2 * std::acos(std::clamp(turn.w, -1.0f, 1.0f)));
        if (degrees > strand.mostDegrees) turn = Slerp({}, turn, strand.mostDegrees / degrees);
        pose[strand.bone].orientation = turn;
    }
    started = true;
}

void Swing::Keep(const Pose& world, Strand& strand) const {
    const Placement& root = world[strand.bone];
    const float length = strand.hang.Length();
    Vector3 tip = strand.tip;
    if (head != kNoBone) {
        // In the skull's space, scaled so that its surface is the unit sphere.
        const Placement& skull = world[head];
        const Vector3 local = skull.orientation.Inverted().Rotate(tip - skull.position) - kSkullCentre;
        const Vector3 unit(local.x / kSkullRadii.x, local.y / kSkullRadii.y, local.z / kSkullRadii.z);
        const float reach = unit.Length();
        if (reach < 1 && reach > 1e-6f) {
            const Vector3 out = unit / reach;
            tip = skull.Apply(kSkullCentre +
                              Vector3(out.x * kSkullRadii.x, out.y * kSkullRadii.y, out.z * kSkullRadii.z));
        }
    }
    for (int side = 0; side < 2; ++side) {
        if (clavicles[side] == kNoBone || upperArms[side] == kNoBone) continue;
        tip = OutOfCapsule(tip, world[clavicles[side]].position, world[upperArms[side]].position, kShoulderRadius);
    }
    // Pushed out, the tip keeps its distance from the root, and loses the speed that drove it in.
    tip = root.position + (tip - root.position).Normalized() * length;
    if (tip != strand.tip) {
        const Vector3 push = (tip - strand.tip).Normalized();
        strand.speed -= push * std::min(strand.speed.Dot(push), 0.0f);
    }
    strand.tip = tip;
}

}  // namespace baker
