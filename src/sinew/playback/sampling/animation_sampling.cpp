#include "sinew/playback/sampling/animation_sampling.h"

#include <algorithm>

#include "sinew/curve/curve_evaluation.h"
#include "sinew/math/quaternion.h"
#include "sinew/playback/binding/animation_binding.h"
#include "sinew/playback/binding/mirror_specification.h"
#include "sinew/playback/binding/retargeter.h"
#include "sinew/playback/control/model_instance.h"
#include "sinew/playback/controlled_animation.h"
#include "sinew/skeleton/bone_matrices.h"
#include "sinew/skeleton/track_mask.h"
#include "sinew/skeleton/world_pose.h"

namespace sinew {
namespace {

TrackSampleContext ContextOf(sinew_control& control) {
    TrackSampleContext context = {.Time = GetControlClampedLocalClock(control), .LoopLength = control.LocalDuration};
    GetControlWrapFlags(control, context.WrapBefore, context.WrapAfter);
    return context;
}

float MaskWeight(const sinew_track_mask* mask, int32_t index) {
    return mask ? GetTrackMaskBoneWeight(*mask, index) : 1.0f;
}

/// One animation being added to one local pose.
struct PoseSampling {
    const ControlledAnimationState& state;
    const sinew_skeleton& skeleton;
    const PoseSampleRange& range;
    sinew_local_pose& pose;
    TrackSampleContext context;
    float controlWeight;
    LODFade fade{range.AllowedError};
    const TrackBinding* tracks = state.Binding->TrackBindings.data();
    int32_t boneCount = std::min(state.Binding->TrackBindings.Count, skeleton.Bones.Count);

    float Weight(int32_t bone) const {
        return controlWeight * MaskWeight(state.TrackMask, tracks[bone].SourceTrackIndex) *
               MaskWeight(state.ModelMask, bone);
    }

    bool IsDriven(int32_t bone) const {
        return bone < boneCount && tracks[bone].Track && Weight(bone) > kNegligibleWeight;
    }

    void Sample(int32_t bone, sinew_transform& result) const {
        SampleTrackLocalLOD(context, tracks[bone], fade, result);
        if (bone == 0 && state.AccumulationMode == AccumulationMode::VariableDelta) {
            VectorCopy3(result.Position, kZeroVector3);
            VectorCopy4(result.Orientation, kIdentityQuaternion);
        }
    }

    void Accumulate(int32_t entry, int32_t bone, QuaternionMode mode, sinew_transform& transform) const {
        const Retargeter* retargeter = state.Binding->Retargeter;
        if (retargeter && bone < retargeter->BoneCount)
            RetargetTransform(transform, transform, retargeter->Transforms[bone]);
        AccumulateLocalTransform(pose, entry, bone, Weight(bone), skeleton, mode, transform);
    }

    void Run() const {
        for (int32_t entry = range.FirstBone; entry < range.FirstBone + range.BoneCount; ++entry) {
            const int32_t bone = range.BoneOf(entry);
            if (!IsDriven(bone)) continue;
            sinew_transform transform;
            Sample(bone, transform);
            Accumulate(entry, bone, tracks[bone].QuaternionMode, transform);
        }
    }

    /// Any bone may be another's partner, so the whole skeleton is sampled whatever the range.
    void RunMirrored(const sinew_model_instance& instance) const {
        sinew_transform* cache = instance.MirrorTransformCache;
        if (!RequireNotNull(cache, LogOrigin::Control, "Instance.MirrorTransformCache") || boneCount == 0) return;

        for (int32_t bone = 0; bone < instance.BoneCount; ++bone) {
            cache[bone] = instance.Bones[bone].Transform;
            if (IsDriven(bone)) Sample(bone, cache[bone]);
        }
        MirrorLocalTransforms(state.MirrorSpecification, sizeof(sinew_transform), cache, sizeof(sinew_bone),
                              &instance.Bones[0].ParentIndex, instance.BoneCount);

        for (int32_t entry = range.FirstBone; entry < range.FirstBone + range.BoneCount; ++entry) {
            const int32_t bone = range.BoneOf(entry);
            if (bone < boneCount && Weight(bone) > kNegligibleWeight)
                Accumulate(entry, bone, QuaternionMode::NearRest, cache[bone]);
        }
    }
};

}  // namespace

void SampleAnimationIntoPose(ControlBinding& binding, const PoseSampleRange& range, sinew_local_pose& pose) {
    const auto& state = binding.State<ControlledAnimationState>();
    const float weight = GetControlEffectiveWeight(*binding.Control);
    if (!state.Binding || !(weight > kNegligibleWeight)) return;

    TrackSampleContext context = ContextOf(*binding.Control);
    context.FrameNumber = GetFrameNumber(context.Time, state.Binding->ID.Animation->TimeStep);
    const PoseSampling sampling = {state, *binding.ModelInstance->Skeleton, range, pose, context, weight};
    state.MirrorSpecification ? sampling.RunMirrored(*binding.ModelInstance) : sampling.Run();
}

void SampleAnimationStateIntoPose(const ControlledAnimationState& state, const TrackSampleContext& context,
                                  const sinew_skeleton& skeleton, float weight, const PoseSampleRange& range,
                                  sinew_local_pose& pose) {
    if (!state.Binding || !(weight > kNegligibleWeight)) return;
    const PoseSampling sampling = {state, skeleton, range, pose, context, weight};
    sampling.Run();
}

int32_t BuildAnimationWorldPose(ControlBinding& binding, int32_t boneCount, const float* offset4x4,
                                sinew_world_pose& result, float allowedError) {
    const auto& state = binding.State<ControlledAnimationState>();
    if (!state.Binding) return 0;

    const TrackSampleContext context = ContextOf(*binding.Control);
    const LODFade fade(allowedError);
    const sinew_bone* bones = binding.ModelInstance->Bones;
    const bool masked = state.TrackMask || state.ModelMask;
    boneCount = std::min(boneCount, state.Binding->TrackBindings.Count);

    enum class Route { RootMotionFree, Rest, Faded, Sampler };
    const auto routeOf = [&](int32_t index, const TrackBinding& track) {
        if (index == 0 && track.Track && state.AccumulationMode == AccumulationMode::VariableDelta)
            return Route::RootMotionFree;
        if (masked && std::min(MaskWeight(state.TrackMask, track.SourceTrackIndex),
                               MaskWeight(state.ModelMask, index)) < kNegligibleWeight)
            return Route::Rest;
        return track.Track && track.LODError <= std::max(allowedError, 0.0f) ? Route::Faded : Route::Sampler;
    };

    // The orientations of the bones that only turn and move are sampled together first, so that the chain of
    // dependent steps in one curve overlaps those of the others. Bones past the first kBatched go one by one.
    constexpr int32_t kBatched = 128;
    const sinew_curve2* curves[kBatched];
    int16_t slots[kBatched];
    alignas(16) float orientations[4 * kBatched];
    int32_t batched = 0;
    for (int32_t index = 0; index < std::min(boneCount, kBatched); ++index) {
        const TrackBinding& track = state.Binding->TrackBindings[index];
        const sinew_curve2* curve = routeOf(index, track) == Route::Sampler ? GetRigidOrientationCurve(track) : nullptr;
        slots[index] = static_cast<int16_t>(curve ? batched : -1);
        if (curve) curves[batched++] = curve;
    }
    EvaluateOrientationCurvesAtT(batched, curves, context.WrapBefore, context.WrapAfter, context.LoopLength,
                                 context.Time, orientations, kIdentityQuaternion);

    for (int32_t index = 0; index < boneCount; ++index) {
        const sinew_bone& bone = bones[index];
        const TrackBinding& track = state.Binding->TrackBindings[index];
        const float* parent = bone.ParentIndex == kNoParentBone ? offset4x4 : result.World(bone.ParentIndex);
        float* world = result.World(index);

        switch (routeOf(index, track)) {
        case Route::RootMotionFree: GetRootMotionFreeSampler()(context, track, bone.Transform, parent, world); break;
        case Route::Rest: ComposeTransformWithParent(bone.Transform, parent, world); break;
        case Route::Faded: {
            sinew_transform local;
            SampleTrackLocalLOD(context, track, fade, local);
            BuildWorldMatrix(local, parent, world);
            break;
        }
        case Route::Sampler:
            if (index < kBatched && slots[index] >= 0) {
                ComposeRigidTrack(context, track, orientations + 4 * slots[index], parent, world);
            } else {
                track.Sampler(context, track, bone.Transform, parent, world);
            }
            break;
        }
    }
    return boneCount;
}

}  // namespace sinew
