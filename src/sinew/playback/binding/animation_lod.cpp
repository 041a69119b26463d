#include "sinew/playback/binding/animation_lod.h"

#include <algorithm>
#include <utility>

#include "sinew/math/matrix4x4.h"
#include "sinew/math/vector.h"
#include "sinew/mesh/mesh_binding.h"
#include "sinew/mesh/model.h"
#include "sinew/playback/control/model_instance.h"
#include "sinew/playback/controlled_animation.h"
#include "sinew/playback/tracks/track_group.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::Animation;
constexpr float kNotYetComputed = -31415.0f;

template <class Owner, class Visitor>
void ForEachAnimationBinding(const Owner& owner, Visitor visit) {
    for (ControlBinding& binding : BindingsOf(owner)) {
        const ControlledAnimationState* state = GetAnimationState(binding);
        if (state && state->Binding) visit(*state->Binding);
    }
}

/// Null when the track group stores none for this track.
float* StoredError(const AnimationBinding& binding, const TrackBinding& track) {
    const Array<float>& errors = binding.TrackGroup().TransformLODErrors;
    return track.SourceTrackIndex >= 0 && track.SourceTrackIndex < errors.Count ? &errors[track.SourceTrackIndex]
                                                                                : nullptr;
}

void SetError(TrackBinding& track, float error) {
    track.LODError = error;
    if (track.Track) ComputeTrackLODTransform(*track.Track, track.LODTransform);
}

/// How far apart two poses put the corners of the boxes of the bones from `firstBone` on.
float LargestCornerDistance(const sinew_mesh_binding& meshBinding, int32_t firstBone, const sinew_world_pose& a,
                            const sinew_world_pose& b) {
    float largestSquared = 0;
    for (int32_t i = 0; i < meshBinding.BoneBindingCount; ++i) {
        const int32_t bone = meshBinding.ToBoneIndices[i];
        if (bone < firstBone || bone >= a.BoneCount) continue;
        const sinew_bone_binding& box = meshBinding.Mesh->BoneBindings[i];
        for (int corner = 0; corner < 8; ++corner) {
            float point[3], inA[3], inB[3];
            for (int j = 0; j < 3; ++j) point[j] = corner >> j & 1 ? box.OBBMax[j] : box.OBBMin[j];
            TransformPoint4x4(inA, point, 1, a.World(bone));
            TransformPoint4x4(inB, point, 1, b.World(bone));
            largestSquared = std::max(largestSquared, DistanceSquared3(inA, inB));
        }
    }
    return std::sqrt(largestSquared);
}

bool CanMeasure(const AnimationBinding& binding, const sinew_mesh_binding& meshBinding) {
    const sinew_model* model = binding.ID.OnModel;
    return RequireNotNull(model, kOrigin, "ID.OnModel") && RequireNotNull(model->Skeleton, kOrigin, "OnSkeleton") &&
           RequireRange(binding.TrackBindings.Count, 1, model->Skeleton->Bones.Count, kOrigin, "BoneCount") &&
           RequireNotNull(binding.TrackBindings.data(), kOrigin, "AnimationBinding.TrackBindings") &&
           Require(GetMeshBindingToSkeleton(meshBinding) == model->Skeleton, kOrigin,
                   "GetMeshBindingToSkeleton((mesh_binding&)MeshBinding) == OnSkeleton");
}

}  // namespace

void SetAllLODErrors(AnimationBinding& binding, float error) {
    for (TrackBinding& track : binding.TrackBindings) SetError(track, error);
}

void CopyLODErrorsFromAnimation(AnimationBinding& binding, float scale) {
    for (TrackBinding& track : binding.TrackBindings) {
        // Another thread may be playing the binding, so starting the same animation again must not write to it.
        const float* stored = StoredError(binding, track);
        if (stored && track.LODError != *stored * scale) SetError(track, *stored * scale);
    }
}

void CopyLODErrorsFromControl(sinew_control& control, float scale) {
    ForEachAnimationBinding(control, [&](AnimationBinding& binding) { CopyLODErrorsFromAnimation(binding, scale); });
}

void StoreLODErrorsToAnimation(const AnimationBinding& binding, float scale, bool keepLarger) {
    for (const TrackBinding& track : binding.TrackBindings) {
        float* stored = StoredError(binding, track);
        if (stored && (!keepLarger || track.LODError * scale > *stored)) *stored = track.LODError * scale;
    }
}

void StoreControlLODErrorsToAnimation(const sinew_control& control, float scale, bool keepLarger) {
    ForEachAnimationBinding(control,
                            [&](AnimationBinding& binding) { StoreLODErrorsToAnimation(binding, scale, keepLarger); });
}

void ComputeAnimationBindingLODErrors(AnimationBinding& binding, const sinew_mesh_binding& meshBinding) {
    if (!CanMeasure(binding, meshBinding)) return;
    const sinew_skeleton& skeleton = *binding.ID.OnModel->Skeleton;
    const sinew_animation& animation = *binding.ID.Animation;
    const int32_t boneCount = binding.TrackBindings.Count;
    const Owned<sinew_local_pose> local(NewLocalPose(boneCount));
    const Owned<sinew_world_pose> exact(NewWorldPoseNoComposite(boneCount)),
        simplified(NewWorldPoseNoComposite(boneCount));
    if (!local || !exact || !simplified) return;

    BuildRestLocalPose(skeleton, 0, boneCount, *local);
    for (TrackBinding& track : binding.TrackBindings) SetError(track, track.Track ? 0 : kUnbounded);

    const int32_t lastFrame = GetFrameNumber(animation.Duration + animation.TimeStep / 2, animation.TimeStep);
    for (int32_t frame = 0; frame <= lastFrame; ++frame) {
        const TrackSampleContext context = {.Time = static_cast<float>(frame) * animation.TimeStep,
                                            .LoopLength = animation.Duration,
                                            .FrameNumber = frame};
        for (int32_t bone = 0; bone < boneCount; ++bone) {
            if (!binding.TrackBindings[bone].Track) continue;
            local->Transforms[bone].Transform.Flags = 0;
            SampleTrackLocal(context, binding.TrackBindings[bone], local->Transforms[bone].Transform);
        }
        BuildWorldPose(skeleton, 0, boneCount, *local, nullptr, *exact);

        for (int32_t bone = 0; bone < boneCount; ++bone) {
            TrackBinding& track = binding.TrackBindings[bone];
            if (!track.Track) continue;
            const sinew_transform sampled = std::exchange(local->Transforms[bone].Transform, track.LODTransform);
            BuildWorldPose(skeleton, 0, boneCount, *local, nullptr, *simplified);
            local->Transforms[bone].Transform = sampled;
            track.LODError = std::max(track.LODError, LargestCornerDistance(meshBinding, bone, *exact, *simplified));
        }
    }
}

void ComputeModelInstanceLODErrors(sinew_model_instance& instance, const sinew_mesh_binding& meshBinding) {
    ForEachAnimationBinding(instance,
                            [&](AnimationBinding& binding) { ComputeAnimationBindingLODErrors(binding, meshBinding); });
}

AnimationLODBuilder* BeginAnimationLODBuild(sinew_animation& animation, float errorScale) {
    AnimationLODBuilder* builder = New<AnimationLODBuilder>();
    if (!builder) return nullptr;
    *builder = {&animation, true, errorScale};
    for (sinew_track_group* group : animation.TrackGroups) {
        if (!group->TransformTracks.empty() && group->TransformLODErrors.Count == group->TransformTracks.Count)
            builder->AllocatedAll = false;
        AllocateLODErrorSpace(*group);
        SetAllLODErrorSpace(*group, kNotYetComputed);
    }
    return builder;
}

void AddAnimationLODModel(AnimationLODBuilder& builder, const sinew_model& model, const sinew_mesh_binding& meshBinding,
                          float scale) {
    sinew_model_instance* instance = InstantiateModel(model);
    if (sinew_control* control = instance ? StartAnimationOnInstance(0, *builder.Animation, *instance) : nullptr) {
        ComputeModelInstanceLODErrors(*instance, meshBinding);
        StoreControlLODErrorsToAnimation(*control, builder.ErrorScale * scale, true);
        FreeControl(control);
    }
    FreeModelInstance(instance);
}

void FinishAnimationLODBuild(AnimationLODBuilder& builder) {
    for (sinew_track_group* group : builder.Animation->TrackGroups) {
        std::replace_if(
            group->TransformLODErrors.begin(), group->TransformLODErrors.end(), [](float error) { return error < 0; },
            kUnbounded);
    }
}

void EndAnimationLODBuild(AnimationLODBuilder* builder) {
    if (builder && builder->AllocatedAll) {
        for (sinew_track_group* group : builder->Animation->TrackGroups) FreeLODErrorSpace(*group);
    }
    Delete(builder);
}

}  // namespace sinew
