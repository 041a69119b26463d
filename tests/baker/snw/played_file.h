#pragma once

#include <limits>
#include <string>

#include "baker/snw/scene.h"
#include "sinew/sinew.h"

namespace baker {

/// A written file played as the game plays it: the first animation on the first model, sampled on the fast path.
class PlayedFile {
public:
    explicit PlayedFile(const std::string& bytes)
        : file(sinew::ReadEntireFileFromMemory(static_cast<int32_t>(bytes.size()), bytes.data())),
          info(*sinew::GetFileInfo(file.get())),
          boneCount(info.Skeletons[0]->Bones.Count),
          instance(sinew::InstantiateModel(*info.Models[0])),
          control(sinew::StartAnimationOnInstance(0, *info.Animations[0], *instance)),
          local(sinew::NewLocalPose(boneCount)),
          world(sinew::NewWorldPose(boneCount)) {}

    ~PlayedFile() {
        sinew::FreeControl(control);
        sinew::FreeModelInstance(instance);
    }

    PlayedFile(const PlayedFile&) = delete;
    PlayedFile& operator=(const PlayedFile&) = delete;

    const sinew::sinew_animation& Animation() const { return *info.Animations[0]; }

    /// Where the bone is in the world at that moment of the animation.
    Vector3 PositionAt(int bone, float seconds) {
        if (seconds != sampledAt) {
            sinew::SetModelClock(*instance, seconds);
            sinew::SampleModelAnimationsAccelerated(*instance, boneCount, sinew::kIdentity4x4, local.get(), *world);
            sampledAt = seconds;
        }
        const float* matrix = world->World(bone);
        return {matrix[12], matrix[13], matrix[14]};
    }

private:
    sinew::OwnedFile file;
    const sinew::sinew_file_info& info;
    int32_t boneCount;
    sinew::sinew_model_instance* instance;
    sinew::sinew_control* control;
    sinew::Owned<sinew::sinew_local_pose> local;
    sinew::Owned<sinew::sinew_world_pose> world;
    // The pose is sampled once for all the bones asked about at one moment.
    float sampledAt = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace baker
