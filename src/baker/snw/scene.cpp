#include "baker/snw/scene.h"

namespace baker {

Placement Placement::Inverted() const {
    const Quaternion back = orientation.Inverted();
    return {back.Rotate(-position), back};
}

int Skeleton::Find(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) return static_cast<int>(i);
    }
    return kNoBone;
}

Pose Skeleton::RestPose() const {
    Pose pose;
    for (const Bone& bone : bones) pose.push_back(bone.rest);
    return pose;
}

Pose Skeleton::ToWorld(const Pose& local) const {
    Pose world = local;
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].parent != kNoBone) world[i] = world[bones[i].parent] * local[i];
    }
    return world;
}

}  // namespace baker
