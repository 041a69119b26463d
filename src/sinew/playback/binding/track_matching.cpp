#include "sinew/playback/binding/track_matching.h"

#include "sinew/curve/curve.h"
#include "sinew/math/quaternion.h"
#include "sinew/mesh/model.h"
#include "sinew/playback/binding/retargeter.h"
#include "sinew/playback/tracks/track_group.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::Animation;

/// The first and the last control of a curve that has any; otherwise both stay as they are.
void ExtractEnds(const sinew_curve2& curve, float* first, float* last) {
    const int32_t count = CurveGetKnotCount(curve);
    if (count == 0) return;
    CurveExtractKnotValue(curve, 0, first, nullptr);
    CurveExtractKnotValue(curve, count - 1, last, nullptr);
}

/// The cheapest way that keeps the track on the hemisphere of the rest pose, where blends expect it.
QuaternionMode ChooseQuaternionMode(const sinew_transform_track& track, const sinew_bone& bone) {
    if (TransformTrackHasKeyframedCurves(track)) return QuaternionMode::Direct;
    if (track.Flags & UseAccumulatorNeighborhood) return QuaternionMode::NearAccumulated;

    float first[4] = {0, 0, 0, 1}, last[4] = {0, 0, 0, 1};
    ExtractEnds(track.OrientationCurve, first, last);
    if (VectorInnerProduct4(first, last) < 0) return QuaternionMode::NearRest;
    return VectorInnerProduct4(first, bone.Transform.Orientation) < 0 ? QuaternionMode::Inverted
                                                                      : QuaternionMode::Direct;
}

TrackBinding BindTrack(const sinew_track_group& group, int32_t index, const sinew_bone& bone) {
    TrackBinding binding;
    if (index < 0 || !RequireIndex(index, group.TransformTracks.Count, kOrigin, "SourceTrackIndex")) return binding;

    const sinew_transform_track& track = group.TransformTracks[index];
    if (!TransformTrackIsSound(track)) {
        LogError(kOrigin, "Track %d of the track group \"%s\" has a malformed curve and will not be played", index,
                 group.Name);
        return binding;
    }
    if (index <= INT16_MAX) {
        binding.SourceTrackIndex = static_cast<int16_t>(index);
    } else {
        LogError(kOrigin, "%s %I64d is out of range for int%d %s", "SourceTrackIndex", int64_t{index}, 16,
                 "Track.SourceTrackIndex");
    }
    binding.Track = &track;
    binding.CurveKinds = GetTrackCurveKinds(track);
    binding.QuaternionMode = ChooseQuaternionMode(track, bone);
    binding.Sampler = SelectTrackSampler(track);
    binding.LODError = TransformTrackIsAnimated(track) ? kUnbounded : 0;
    ComputeTrackLODTransform(track, binding.LODTransform);
    return binding;
}

int32_t FindTrackForBone(const AnimationBindingID& id, const sinew_track_group& group, const char* boneName) {
    int32_t index = -1;
    if (GetStringComparisonCallback() || (IsPlainWildcard(id.BonePattern) && IsPlainWildcard(id.TrackPattern))) {
        FindTrackByName(group, boneName, index);
    } else if (Vector<char> captured(StringLength(boneName) + 1);
               boneName && WildCardMatch(boneName, id.BonePattern, captured.data())) {
        FindTrackByRule(group, captured.data(), id.TrackPattern, index);
    }
    return index;
}

}  // namespace

bool AnimationBindingIDIsValid(const AnimationBindingID& id) {
    return RequireNotNull(id.Animation, kOrigin, "ID.Animation") &&
           RequireIndex(id.SourceTrackGroupIndex, id.Animation->TrackGroups.Count, kOrigin,
                        "ID.SourceTrackGroupIndex") &&
           RequireNotNull(id.Animation->TrackGroups[id.SourceTrackGroupIndex], kOrigin, "TrackGroup") &&
           RequireNotNull(id.OnModel, kOrigin, "ID.OnModel") &&
           RequireNotNull(id.OnModel->Skeleton, kOrigin, "OnSkeleton");
}

AnimationBinding* NewAnimationBinding(const AnimationBindingID& id) {
    if (!AnimationBindingIDIsValid(id)) return nullptr;
    const Array<sinew_bone>& bones = id.OnModel->Skeleton->Bones;

    AggrAllocator aggr;
    AnimationBinding* binding;
    AggrAllocOffsetArrayPtr(aggr, AggrAllocPtr(aggr, binding), &AnimationBinding::TrackBindings, bones.Count);
    if (!EndAggrAlloc(aggr)) return nullptr;
    *binding = {.ID = id, .TrackBindings = binding->TrackBindings};

    const sinew_track_group& group = binding->TrackGroup();
    bool keyframed = false;
    for (int32_t bone = 0; bone < bones.Count; ++bone) {
        const TrackBinding& bound = binding->TrackBindings[bone] =
            BindTrack(group, FindTrackForBone(id, group, bones[bone].Name), bones[bone]);
        keyframed |= bound.Track && TransformTrackHasKeyframedCurves(*bound.Track);
    }
    if (keyframed) {
        LogWarning(kOrigin,
                   "The track group \"%s\" has keyframed animation tracks, which are meant for preprocessing only.  "
                   "They will be ignored during playback.",
                   group.Name);
    }
    if (id.FromModel != id.ToModel) {
        binding->Retargeter = AcquireRetargeter(id.FromModel, id.ToModel);
        if (!binding->Retargeter) LogWarning(kOrigin, "Out of memory for rebasing track group \"%s\".", group.Name);
    }
    return binding;
}

void FreeAnimationBinding(AnimationBinding* binding) {
    ReleaseRetargeter(binding->Retargeter);
    FreeMemoryBlock(binding);
}

void RefreshTrackBindings(AnimationBinding& binding) {
    for (int32_t bone = 0; bone < binding.TrackBindings.Count; ++bone) {
        const TrackBinding old = binding.TrackBindings[bone];
        TrackBinding& fresh = binding.TrackBindings[bone] =
            BindTrack(binding.TrackGroup(), old.SourceTrackIndex, binding.ID.OnModel->Skeleton->Bones[bone]);
        // A track that used to stand still would otherwise never move.
        if (fresh.CurveKinds == old.CurveKinds) fresh.LODError = old.LODError;
    }
    ++binding.TrackGeneration;
}

void GetAnimationBindingLoopDeltas(const AnimationBinding* binding, float* totalPositionDelta,
                                   float* totalOrientationDelta) {
    if (!RequireNotNull(binding, kOrigin, "Binding") ||
        !RequireNotNull(totalPositionDelta, kOrigin, "TotalPositionDelta") ||
        !RequireNotNull(totalOrientationDelta, kOrigin, "TotalOrientationDelta"))
        return;

    sinew_transform first = kIdentityTransform, last = kIdentityTransform;
    if (const sinew_transform_track* track =
            binding->TrackBindings.empty() ? nullptr : binding->TrackBindings[0].Track) {
        ExtractEnds(track->PositionCurve, first.Position, last.Position);
        if (!CurveIsConstantOrIdentity(track->OrientationCurve))
            ExtractEnds(track->OrientationCurve, first.Orientation, last.Orientation);
    }
    VectorSubtract3(totalPositionDelta, last.Position, first.Position);
    QuaternionDifferenceToAngularVelocity(totalOrientationDelta, first.Orientation, last.Orientation);
}

}  // namespace sinew
