#include "sinew/playback/controlled_pose.h"

#include <algorithm>

#include "sinew/playback/control/model_instance.h"
#include "sinew/skeleton/bone_matrices.h"
#include "sinew/skeleton/track_mask.h"
#include "sinew/skeleton/world_pose.h"

namespace sinew {
namespace {

ControlledPoseState& StateOf(ControlBinding& binding) {
    return binding.State<ControlledPoseState>();
}

bool InitState(ControlBinding& binding, const void* creationData) {
    StateOf(binding) = *static_cast<const ControlledPoseState*>(creationData);
    return true;
}

void SampleIntoPose(ControlBinding& binding, const PoseSampleRange& range, sinew_local_pose& result) {
    const float controlWeight = GetControlEffectiveWeight(*binding.Control);
    if (!(controlWeight > kNegligibleWeight)) return;

    const auto [pose, mask] = StateOf(binding);
    const sinew_model_instance& instance = *binding.ModelInstance;
    const int32_t boneCount = std::min(pose->Transforms.Count, instance.BoneCount);
    for (int32_t entry = range.FirstBone; entry < range.FirstBone + range.BoneCount; ++entry) {
        const int32_t bone = range.BoneOf(entry);
        const float weight = mask ? controlWeight * GetTrackMaskBoneWeight(*mask, bone) : controlWeight;
        if (bone < boneCount && weight > kNegligibleWeight) {
            AccumulateLocalTransform(result, entry, bone, weight, *instance.Skeleton, QuaternionMode::NearRest,
                                     pose->Transforms[bone].Transform);
        }
    }
}

int32_t BuildWorldPoseDirect(ControlBinding& binding, int32_t boneCount, const float* offset4x4,
                             sinew_world_pose& result, float) {
    const sinew_local_pose& pose = *StateOf(binding).Pose;
    boneCount = std::min(boneCount, pose.Transforms.Count);
    for (int32_t bone = 0; bone < boneCount; ++bone) {
        const int32_t parent = binding.ModelInstance->Bones[bone].ParentIndex;
        BuildWorldMatrix(pose.Transforms[bone].Transform, parent == kNoParentBone ? offset4x4 : result.World(parent),
                         result.World(bone));
    }
    if (result.CompositeTransformBuffer)
        BuildWorldPoseComposites(*binding.ModelInstance->Skeleton, 0, boneCount, result);
    return boneCount;
}

constexpr ControlBindingCallbacks kCallbacks = {
    .GetPoseState = [](ControlBinding& binding) { return &StateOf(binding); },
    .InitState = InitState,
    .SampleIntoPose = SampleIntoPose,
    .BuildWorldPoseDirect = BuildWorldPoseDirect,
};

}  // namespace

sinew_control* StartControlledPose(float startClock, float localDuration, const sinew_local_pose& pose,
                                   sinew_model_instance& instance, const sinew_track_mask* modelMask) {
    sinew_control* control = NewControl(startClock, localDuration);
    if (!control) {
        LogError(LogOrigin::Control, "Unable to create control");
        return nullptr;
    }
    const ControlledPoseState state = {&pose, modelMask};
    if (CreateControlBinding(kCallbacks, *control, instance, true, &state)) return control;

    FreeControl(control);
    LogError(LogOrigin::Control, "Unable to bind track group");
    return nullptr;
}

const sinew_local_pose* GetControlledPoseLocalPose(ControlBinding& binding) {
    const ControlledPoseState* state = GetPoseState(binding);
    return state ? state->Pose : nullptr;
}

}  // namespace sinew
