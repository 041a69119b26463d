#include "baker/sets/movement.h"

#include <algorithm>

#include "baker/sets/attributes.h"

namespace baker {
namespace {

constexpr float kFramesPerSecond = 30;

void Apply(const Movement& movement, float progress, Placement& bone) {
    const float wave = std::sin((progress * movement.cycles * 360 + movement.phase) * kRadiansPerDegree);
    const float degrees = movement.swing * wave + movement.spins * 360 * progress;
    bone.orientation = Quaternion(movement.axis, degrees * kRadiansPerDegree);
    bone.position += movement.slide * wave;
}

}  // namespace

Movement ReadMovement(Job& job, const Element& element) {
    const Vector3 axis = ReadTriple(job, element, "axis", orvandel::kAxisY);
    if (axis.LengthSquared() == 0) job.Fail(element.where, "the axis has no direction");
    return {
        .seconds = ReadFloat(job, element, "seconds", 4),
        .axis = axis.Normalized(),
        .swing = ReadFloat(job, element, "swing", 0),
        .spins = ReadFloat(job, element, "spins", 0),
        .slide = ReadTriple(job, element, "slide", {}),
        .cycles = ReadFloat(job, element, "cycles", 1),
        .phase = ReadFloat(job, element, "phase", 0),
    };
}

Clip MakeLoop(const Skeleton& skeleton, int bone, const Movement& movement) {
    const int steps = std::max(2, static_cast<int>(movement.seconds * kFramesPerSecond));
    Clip clip;
    clip.name = "loop";
    clip.skeleton = skeleton;
    clip.secondsPerFrame = movement.seconds / static_cast<float>(steps);
    clip.loops = true;
    for (int step = 0; step <= steps; ++step) {
        Pose& pose = clip.frames.emplace_back(skeleton.RestPose());
        const float progress = static_cast<float>(step) / static_cast<float>(steps);
        Apply(movement, progress, pose[bone]);
    }
    return clip;
}

}  // namespace baker
