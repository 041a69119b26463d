#include "baker/moves/puppet.h"

#include <algorithm>

#include "baker/moves/arm_space.h"
#include "baker/rig/rig.h"

namespace baker {
namespace {

using namespace orvandel;

constexpr float kCentimetre = 0.01f;

// Degrees of roll for each centimetre of weight: the standing hip rises, and the spine curves back over the feet.
constexpr float kHipsRollPerWeight = -1.3f;
constexpr float kSpineRollPerWeight = -1.1f;
constexpr float kChestRollPerWeight = 1.7f;

// For the rest the head stays level, as a dancer's does.
constexpr float kHeadFollowsChest = 0.4f;

// A wrist above this height takes the shoulder up with it.
constexpr float kShrugHeight = 1.25f;
constexpr float kShrugDegreesPerMetre = 34;

// In metres. A joint that locks straight pops, so limbs ease into their full length over the last stretch.
constexpr float kLegSlack = 0.002f;
constexpr float kLegEase = 0.02f;
constexpr float kArmSlack = 0.004f;
constexpr float kArmEase = 0.04f;

constexpr float kBallToHeel = 0.17f;
// Toes lie flat on the floor, and in line with the foot once it is this many centimetres up.
constexpr float kToesLeaveFloor = 8;

Quaternion About(const Vector3& axis, float degrees) {
    return {axis, DegreesToRadians(degrees)};
}

/// Positive angles bow forwards, turn right and lean right.
Quaternion Tilt(const Setting& angles, float share = 1, float extraRoll = 0) {
    return About(kAxisY, angles[kYaw] * share) * About(kAxisX, angles[kPitch] * share) *
           About(kAxisZ, -(angles[kRoll] * share + extraRoll));
}

/// The smaller of the two, with the corner rounded off where they are within `ease` of each other.
float SmoothMin(float a, float b, float ease) {
    const float overlap = std::max(ease - std::abs(a - b), 0.0f);
    return std::min(a, b) - overlap * overlap / (4 * ease);
}

}  // namespace

std::optional<Puppet> Puppet::Load(Job& job, std::string_view rig) {
    std::optional<Skeleton> skeleton = LoadRig(job, rig);
    if (!skeleton) return {};
    Puppet puppet(job, std::move(*skeleton));
    return job.Failed() ? std::nullopt : std::optional(std::move(puppet));
}

Puppet::Puppet(Job& job, Skeleton rig) : skeleton(std::move(rig)), restInModel(skeleton.ToWorld(skeleton.RestPose())) {
    const auto find = [&](const std::string& name) {
        const int bone = skeleton.Find("bj" + name);
        if (bone == kNoBone) job.Fail({"figures/rig.xml"}, "a dancer needs the bone bj" + name);
        return bone;
    };
    const auto findSide = [&](const std::string& name, float sign, Control shoulder, Control arm, Control foot) {
        const auto of = [&](const char* part) { return find(name + part); };
        return Side{sign,       shoulder,      arm,         foot,       of("Clavicle"), of("UpperArm"), of("ForeArm"),
                    of("Hand"), of("Fingers"), of("Thigh"), of("Calf"), of("Foot"),     of("Toe")};
    };
    centre = find("COG");
    pelvis = find("Pelvis");
    spine = find("Spine");
    chest = find("Chest");
    neck = find("Neck");
    head = find("Head");
    sides = {findSide("Left", -1, Control::LeftShoulder, Control::LeftArm, Control::LeftFoot),
             findSide("Right", 1, Control::RightShoulder, Control::RightArm, Control::RightFoot)};
}

Pose Puppet::Solve(const Posture& posture) const {
    Pose pose = skeleton.RestPose();
    PoseTrunk(posture, pose);
    for (const Side& side : sides) SinkToReach(side, posture, pose);
    for (const Side& side : sides) {
        PoseLeg(side, posture, pose);
        PoseArm(side, posture, pose);
    }

    // The whole figure turns about the point between the balls of its feet.
    const Vector3 pivot(0, 0, restInModel[sides[0].toe].position.z);
    const Quaternion turn = About(kAxisY, posture[Control::Turn][0]);
    pose[centre] = Placement{pivot - turn.Rotate(pivot), turn} * pose[centre];
    return pose;
}

Limb Puppet::LimbOf(int middle, int end, const Vector3& hinge) const {
    return {skeleton.bones[middle].rest.position, skeleton.bones[end].rest.position, hinge};
}

Placement Puppet::AnkleOf(const Side& side, const Setting& foot) const {
    const Quaternion orientation = About(kAxisY, side.sign * foot[kFootSplay]) * About(kAxisX, foot[kFootHeel]);
    Vector3 ball = Vector3(side.sign * foot[kFootOut], foot[kFootUp], foot[kFootForward]) * kCentimetre +
                   restInModel[side.toe].position.Scaled({0, 1, 1});
    // With its toes up, a foot stands on its heel.
    ball.y += kBallToHeel * std::sin(DegreesToRadians(std::max(-foot[kFootHeel], 0.0f)));
    return {ball - orientation.Rotate(skeleton.bones[side.toe].rest.position), orientation};
}

Vector3 Puppet::HipOf(const Side& side, const Pose& pose) const {
    return (pose[centre] * pose[pelvis]).Apply(pose[side.thigh].position);
}

void Puppet::PoseTrunk(const Posture& posture, Pose& pose) const {
    const Setting& body = posture[Control::Body];
    const float weight = posture[Control::Weight][0];
    // With both feet off the floor, it is a hop.
    const float hop = std::min(posture[Control::LeftFoot][kFootUp], posture[Control::RightFoot][kFootUp]);
    pose[centre].position += Vector3(body[0] + weight, body[1] + hop, body[2]) * kCentimetre;

    pose[pelvis].orientation = Tilt(posture[Control::Hips], 1, weight * kHipsRollPerWeight);
    pose[spine].orientation = Tilt(posture[Control::Chest], 0.5f, weight * kSpineRollPerWeight);
    pose[chest].orientation = Tilt(posture[Control::Chest], 0.5f, weight * kChestRollPerWeight);

    const Quaternion trunk = pose[spine].orientation * pose[chest].orientation;
    const Quaternion look = Slerp({}, trunk, kHeadFollowsChest) * Tilt(posture[Control::Head]);
    pose[neck].orientation = pose[head].orientation = Slerp({}, trunk.Inverted() * look, 0.5f);
}

void Puppet::SinkToReach(const Side& side, const Posture& posture, Pose& pose) const {
    const Vector3 span = HipOf(side, pose) - AnkleOf(side, posture[side.footControl]).position;
    const float length = LimbOf(side.calf, side.foot, kAxisZ).Length() - kLegSlack;
    const float highest = std::sqrt(std::max(length * length - span.x * span.x - span.z * span.z, 0.0f));
    pose[centre].position.y += SmoothMin(span.y, highest, kLegEase) - span.y;
}

void Puppet::PoseLeg(const Side& side, const Posture& posture, Pose& pose) const {
    const Setting& foot = posture[side.footControl];
    const Placement ankle = AnkleOf(side, foot);
    const Quaternion hips = pose[pelvis].orientation;
    const Vector3 reach = ankle.position - HipOf(side, pose);

    // The knee bends over the toes, drawn a little towards where the hips face.
    const Vector3 across = About(kAxisY, side.sign * foot[kFootSplay]).Rotate(kAxisX) * 2 + hips.Rotate(kAxisX);
    const Limb::Bend bend = LimbOf(side.calf, side.foot, kAxisZ).Solve(reach, reach.Cross(across));
    pose[side.thigh].orientation = hips.Inverted() * bend.upper;
    pose[side.calf].orientation = bend.upper.Inverted() * bend.lower;
    pose[side.foot].orientation = bend.lower.Inverted() * ankle.orientation;

    const float grounded = std::max(1 - foot[kFootUp] / kToesLeaveFloor, 0.0f);
    pose[side.toe].orientation = About(kAxisX, -std::max(foot[kFootHeel], 0.0f) * grounded);
}

void Puppet::PoseArm(const Side& side, const Posture& posture, Pose& pose) const {
    const Setting& arm = posture[side.armControl];
    const Setting& shoulder = posture[side.shoulderControl];
    const Vector3 toSide(side.sign, 1, 1);
    const Vector3 wrist = WristOf(arm).Scaled(toSide);

    const float shrug = shoulder[0] - SmoothMin(kShrugHeight - wrist.y, 0, 0.2f) * kShrugDegreesPerMetre;
    const Quaternion clavicle = About(kAxisY, -side.sign * shoulder[1]) * About(kAxisZ, side.sign * shrug);
    const Vector3 root = restInModel[side.clavicle].position + clavicle.Rotate(pose[side.upperArm].position);

    // The hand goes most of the way with a shoulder that moves.
    const Limb limb = LimbOf(side.foreArm, side.hand, -kAxisZ);
    Vector3 reach = wrist - Lerp(restInModel[side.upperArm].position, root, 0.3f);
    reach = reach.Normalized() * SmoothMin(reach.Length(), limb.Length() - kArmSlack, kArmEase);
    const Limb::Bend bend = limb.Solve(reach, ElbowDirectionOf(arm).Scaled(toSide));

    // Shared between elbow and wrist, a twist pinches neither.
    const Quaternion halfTwist = About(limb.lower.Normalized(), side.sign * arm[kArmTwist] / 2);
    pose[side.clavicle].orientation = clavicle;
    pose[side.upperArm].orientation = clavicle.Inverted() * bend.upper;
    pose[side.foreArm].orientation = bend.upper.Inverted() * bend.lower * halfTwist;
    pose[side.hand].orientation = halfTwist * About(kAxisZ, -side.sign * arm[kArmWrist]);
    pose[side.fingers].orientation = About(kAxisZ, -side.sign * arm[kArmFingers]);
}

}  // namespace baker
