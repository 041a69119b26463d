#include "baker/sets/movement.h"

#include <algorithm>

#include "baker/sets/attributes.h"

namespace baker {
namespace {

constexpr float kFramesPerSecond = 30;

void Apply(const Movement& movement, float progress, Placement& bone) {
    const float wave = std::sin((progress * movement.cycles * 360 + movement.phase) * kRadiansPerDegree);
    const float degrees = movement.angle + movement.swing * wave + movement.spins * 360 * progress;
    bone.orientation = Quaternion(movement.axis, degrees * kRadiansPerDegree) * bone.orientation;
    bone.position += movement.slide * wave;
}

}  // namespace

Movement ReadMovement(Job& job, const Element& element) {
    const Vector3 axis = ReadTriple(job, element, "axis", orvandel::kAxisY);
    if (axis.LengthSquared() == 0) job.Fail(element.where, "the axis has no direction");
    return {
        .axis = axis.Normalized(),
        .angle = ReadFloat(job, element, "angle", 0),
        .swing = ReadFloat(job, element, "swing", 0),
        .spins = ReadFloat(job, element, "spins", 0),
        .slide = ReadTriple(job, element, "slide", {}),
        .cycles = ReadFloat(job, element, "cycles", 1),
        .phase = ReadFloat(job, element, "phase", 0),
    };
}

Clip MakeLoop(const Skeleton& skeleton, std::span<const Movement> movements, float seconds) {
    const int steps = std::max(2, static_cast<int>(seconds * kFramesPerSecond));
    Clip clip;
    clip.name = "loop";
    clip.skeleton = skeleton;
    clip.secondsPerFrame = seconds / static_cast<float>(steps);
    clip.loops = true;
    for (int step = 0; step <= steps; ++step) {
        Pose& pose = clip.frames.emplace_back(skeleton.RestPose());
        const float progress = static_cast<float>(step) / static_cast<float>(steps);
        for (const Movement& movement : movements) Apply(movement, progress, pose[movement.bone]);
    }
    return clip;
}

}  // namespace baker
