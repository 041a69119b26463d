#include "sinew/playback/sampling/animation_sampling.h"

#include <algorithm>

#include "sinew/curve/curve_evaluation.h"
#include "sinew/math/quaternion.h"
#include "sinew/playback/binding/animation_binding.h"
#include "sinew/playback/binding/mirror_specification.h"
#include "sinew/playback/binding/retargeter.h"
#include "sinew/playback/control/model_instance.h"
#include "sinew/playback/controlled_animation.h"
#include "sinew/playback/sampling/span_cache.h"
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

/// The rotations of the next four orientations, the identity for those that are null or beyond the last.
void BuildFourRotationsFrom(const float* const* orientations, int32_t count, FourRotations& result) {
    const float* four[4];
    for (int32_t j = 0; j < 4; ++j) four[j] = j < count && orientations[j] ? orientations[j] : kIdentityQuaternion;
    BuildFourRotations(four, result);
}

/// How BuildAnimationWorldPose places a bone.
enum class BonePath : uint8_t { RootMotionFree, Unbound, AtLOD, FadingToLOD, Sampled };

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
        result.Flags = 0;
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

    TrackSampleContext context = ContextOf(*binding.Control);
    const LODFade fade(allowedError);
    const sinew_skeleton& skeleton = *binding.ModelInstance->Skeleton;
    const sinew_bone* bones = binding.ModelInstance->Bones;
    const bool masked = state.TrackMask || state.ModelMask;
    boneCount = std::min(boneCount, state.Binding->TrackBindings.Count);

    // The orientations that the cache keeps are sampled together first, so that the steps of one curve overlap
    // those of the others. Only the bones whose samplers take an orientation from the context use them.
    const float* const* orientations = nullptr;
    if (state.Spans) {
        SampleSpanCache(*state.Spans, *state.Binding, context);
        orientations = GetCachedOrientations(*state.Spans);
    }

    // The cached orientations become rotations four at a time, which the bones that take them then use; without
    // skinning matrices no bone is composed here, and the samplers turn the orientations themselves.
    const bool composesHere = orientations && result.CompositeTransformBuffer;
    FourRotations rotations;
    for (int32_t index = 0; index < boneCount; ++index) {
        const int32_t lane = index % 4;
        if (composesHere && lane == 0) BuildFourRotationsFrom(orientations + index, boneCount - index, rotations);

        const sinew_bone& bone = bones[index];
        const TrackBinding& track = state.Binding->TrackBindings[index];
        const float* parent = bone.ParentIndex == kNoParentBone ? offset4x4 : result.World(bone.ParentIndex);
        float* world = result.World(index);
        const float* inverseRest = skeleton.Bones[index].InverseWorldTransform;

        // A bone without a track keeps to its own sampler, which leaves it at rest, whatever error it is given.
        BonePath path = BonePath::Sampled;
        if (index == 0 && track.Track && state.AccumulationMode == AccumulationMode::VariableDelta) {
            path = BonePath::RootMotionFree;
        } else if (masked && std::min(MaskWeight(state.TrackMask, track.SourceTrackIndex),
                                      MaskWeight(state.ModelMask, index)) < kNegligibleWeight) {
            path = BonePath::Unbound;
        } else if (track.Track && track.LODError <= fade.AllowedErrorEnd) {
            path = BonePath::AtLOD;
        } else if (track.Track && track.LODError <= allowedError) {
            path = BonePath::FadingToLOD;
        }
        const float* orientation = orientations ? orientations[index] : nullptr;

        // The common bone, which turns by the cache's orientation, composed here rather than through its sampler.
        if (composesHere && path == BonePath::Sampled && orientation && TrackSamplerTakesOrientation(track)) {
            float sampledPosition[3];
            const float* position = track.LODTransform.Position;
            if (track.CurveKinds.Position == CurveKind::Animated) {
                EvaluateCurveAtContext(3, sampledPosition, kZeroVector3, false, context, track.Track->PositionCurve);
                position = sampledPosition;
            }
            ComposeRotationWithComposite(position, rotations.Matrix(lane), parent, inverseRest, world,
                                         result.Composite(index));
            continue;
        }

        switch (path) {
        case BonePath::RootMotionFree: GetRootMotionFreeSampler()(context, track, bone.Transform, parent, world); break;
        case BonePath::Unbound: GetUnboundTrackSampler()(context, track, bone.Transform, parent, world); break;
        case BonePath::AtLOD: SampleTrackToWorldFromLOD(context, track, bone.Transform, parent, world); break;
        case BonePath::FadingToLOD:
            SampleTrackToWorldBlendedLOD(context, track, bone.Transform, parent, world,
                                         fade.RestFraction(track.LODError));
            break;
        case BonePath::Sampled:
            context.Orientation = orientation;
            track.Sampler(context, track, bone.Transform, parent, world);
            break;
        }
        // Made in the same pass, while the world matrix is at hand.
        if (result.CompositeTransformBuffer) BuildCompositeMatrix(inverseRest, world, result.Composite(index));
    }
    return boneCount;
}

}  // namespace sinew
