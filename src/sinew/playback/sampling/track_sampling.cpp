#include "sinew/playback/sampling/track_sampling.h"

#include <algorithm>
#include <array>

#include "sinew/curve/curve.h"
#include "sinew/curve/curve_evaluation.h"
#include "sinew/math/matrix3x3.h"
#include "sinew/math/quaternion.h"
#include "sinew/playback/tracks/track_group.h"
#include "sinew/skeleton/bone_matrices.h"

namespace sinew {
namespace {

/// `value` comes in holding the curve's first control, which is all that a still curve needs.
template <int32_t Dimension>
void SampleCurve(const TrackSampleContext& context, CurveKind kind, const sinew_curve2& curve, const float* identity,
                 float* value) {
    if (kind == CurveKind::Animated) {
        EvaluateCurveAtContext(Dimension, value, identity, Dimension == 4, context, curve);
    } else if (kind == CurveKind::Keyframed) {
        const int32_t frameCount = CurveGetKnotCount(curve);
        if (frameCount > 0)
            CurveExtractKnotValue(curve, std::clamp(context.FrameNumber, 0, frameCount - 1), value, identity);
    }
}

void SampleUnboundTrack(const TrackSampleContext&, const TrackBinding&, const sinew_transform& rest,
                        const float* parent, float* result) {
    ComposeTransformWithParent(rest, parent, result);
}

void SampleIdentityTrack(const TrackSampleContext&, const TrackBinding&, const sinew_transform&, const float* parent,
                         float* result) {
    ComposeIdentityWithParent(parent, result);
}

void SampleGeneralTrack(const TrackSampleContext& context, const TrackBinding& binding, const sinew_transform&,
                        const float* parent, float* result) {
    sinew_transform local;
    local.Flags = 0;
    SampleTrackLocal(context, binding, local);
    ComposeTransformWithParent(local, parent, result);
}

void SampleRootMotionFreeTrack(const TrackSampleContext& context, const TrackBinding& binding, const sinew_transform&,
                               const float* parent, float* result) {
    if (binding.CurveKinds.ScaleShear == CurveKind::Identity) return ComposeIdentityWithParent(parent, result);
    sinew_transform local = kIdentityTransform;
    local.Flags = HasScaleShear;
    MatrixCopy3x3(local.ScaleShear, binding.LODTransform.ScaleShear);
    SampleCurve<9>(context, binding.CurveKinds.ScaleShear, binding.Track->ScaleShearCurve, kIdentity3x3,
                   local.ScaleShear);
    ComposeTransformWithParent(local, parent, result);
}

/// The track's position, from its first control when it stands still.
template <bool Moves>
const float* PositionOf(const TrackSampleContext& context, const TrackBinding& binding, float* sampled) {
    if constexpr (!Moves) return binding.LODTransform.Position;
    EvaluateCurveAtContext(3, sampled, kZeroVector3, false, context, binding.Track->PositionCurve);
    return sampled;
}

/// The samplers of tracks that only move and turn, by whether each of the two curves moves.
template <bool Moves>
void SampleStillOrientationTrack(const TrackSampleContext& context, const TrackBinding& binding, const sinew_transform&,
                                 const float* parent, float* result) {
    float position[3];
    ComposePositionOrientationWithParent(PositionOf<Moves>(context, binding, position),
                                         binding.LODTransform.Orientation, parent, result);
}

template <bool Moves>
void SampleTurningTrack(const TrackSampleContext& context, const TrackBinding& binding, const sinew_transform&,
                        const float* parent, float* result) {
    float position[3], sampled[4];
    const float* orientation = context.Orientation;
    if (!orientation) {
        EvaluateCurveAtContext(4, sampled, kIdentityQuaternion, true, context, binding.Track->OrientationCurve);
        orientation = sampled;
    }
    ComposePositionOrientationWithParent(PositionOf<Moves>(context, binding, position), orientation, parent, result);
}

void SampleConstantPositionTrack(const TrackSampleContext&, const TrackBinding& binding, const sinew_transform&,
                                 const float* parent, float* result) {
    ComposePositionWithParent(binding.LODTransform.Position, parent, result);
}

void SampleAnimatedPositionTrack(const TrackSampleContext& context, const TrackBinding& binding, const sinew_transform&,
                                 const float* parent, float* result) {
    float position[3];
    ComposePositionWithParent(PositionOf<true>(context, binding, position), parent, result);
}

void SampleConstantTrack(const TrackSampleContext& context, const TrackBinding& binding, const sinew_transform& rest,
                         const float* parent, float* result) {
    SampleStillOrientationTrack<false>(context, binding, rest, parent, result);
}

void SampleAnimatedPositionConstantOrientationTrack(const TrackSampleContext& context, const TrackBinding& binding,
                                                    const sinew_transform& rest, const float* parent, float* result) {
    SampleStillOrientationTrack<true>(context, binding, rest, parent, result);
}

/// By position kind x 9 + orientation kind x 3 + scale/shear kind, each kind as GetCurveKind gives it.
constexpr auto kSamplerTable = [] {
    std::array<TrackSampler, 27> table;
    table.fill(SampleGeneralTrack);
    table[0] = SampleIdentityTrack;
    table[9] = SampleConstantPositionTrack;
    table[12] = SampleConstantTrack;
    table[15] = SampleConstantPositionAnimatedOrientationTrack;
    table[18] = SampleAnimatedPositionTrack;
    table[21] = SampleAnimatedPositionConstantOrientationTrack;
    table[24] = SampleAnimatedTrack;
    return table;
}();

/// The transform that the level of detail puts in the track's place, `toward` of the way from the sampled one.
void BlendTowardLOD(const TrackSampleContext& context, const TrackBinding& binding, float toward,
                    sinew_transform& result) {
    SampleTrackLocal(context, binding, result);
    // The blend keeps to the sample's hemisphere, which is the one the binding's quaternion mode speaks of.
    LinearBlendTransform(result, result, toward, binding.LODTransform);
}

}  // namespace

void SampleConstantPositionAnimatedOrientationTrack(const TrackSampleContext& context, const TrackBinding& binding,
                                                    const sinew_transform& rest, const float* parent, float* result) {
    SampleTurningTrack<false>(context, binding, rest, parent, result);
}

void SampleAnimatedTrack(const TrackSampleContext& context, const TrackBinding& binding, const sinew_transform& rest,
                         const float* parent, float* result) {
    SampleTurningTrack<true>(context, binding, rest, parent, result);
}

TrackSampler SelectTrackSampler(const sinew_transform_track& track) {
    if (TransformTrackHasKeyframedCurves(track)) return SampleGeneralTrack;
    return kSamplerTable[GetCurveKind(track.PositionCurve) * 9 + GetCurveKind(track.OrientationCurve) * 3 +
                         GetCurveKind(track.ScaleShearCurve)];
}

void SampleTrackToWorldFromLOD(const TrackSampleContext&, const TrackBinding& binding, const sinew_transform&,
                               const float* parent, float* result) {
    ComposeTransformWithParent(binding.LODTransform, parent, result);
}

void SampleTrackToWorldBlendedLOD(const TrackSampleContext& context, const TrackBinding& binding,
                                  const sinew_transform&, const float* parent, float* result, float blendFactor) {
    sinew_transform local;
    local.Flags = 0;
    BlendTowardLOD(context, binding, blendFactor, local);
    ComposeTransformWithParent(local, parent, result);
}

TrackSampler GetGeneralTrackSampler() {
    return SampleGeneralTrack;
}

TrackSampler GetIdentityTrackSampler() {
    return SampleIdentityTrack;
}

TrackSampler GetUnboundTrackSampler() {
    return SampleUnboundTrack;
}

TrackSampler GetRootMotionFreeSampler() {
    return SampleRootMotionFreeTrack;
}

int32_t GetCurveKind(const sinew_curve2& curve) {
    if (CurveIsIdentity(curve)) return 0;
    return CurveIsConstantOrIdentity(curve) ? 1 : 2;
}

CurveKind ClassifyCurve(const sinew_curve2& curve) {
    if (CurveIsIdentity(curve)) return CurveKind::Identity;
    if (CurveIsConstantNotIdentity(curve)) return CurveKind::Constant;
    return CurveIsKeyframed(curve) ? CurveKind::Keyframed : CurveKind::Animated;
}

TrackCurveKinds GetTrackCurveKinds(const sinew_transform_track& track) {
    return {ClassifyCurve(track.PositionCurve), ClassifyCurve(track.OrientationCurve),
            ClassifyCurve(track.ScaleShearCurve)};
}

bool TrackBindingKindsAreCurrent(const TrackBinding& binding) {
    return !binding.Track || binding.CurveKinds == GetTrackCurveKinds(*binding.Track);
}

void EvaluateCurveAtContext(int32_t dimension, float* result, const float* identity, bool normalize,
                            const TrackSampleContext& context, const sinew_curve2& curve) {
    EvaluateCurveAtT(dimension, normalize, context.WrapBefore, curve, context.WrapAfter, context.LoopLength,
                     context.Time, result, identity);
}

void ComputeTrackLODTransform(const sinew_transform_track& track, sinew_transform& result) {
    MakeIdentity(result);
    const auto extract = [&](const sinew_curve2& curve, uint32_t flag, float* value, const float* identity) {
        if (CurveIsIdentity(curve)) return;
        result.Flags |= flag;
        CurveExtractKnotValue(curve, 0, value, identity);
    };
    extract(track.PositionCurve, HasPosition, result.Position, kZeroVector3);
    extract(track.OrientationCurve, HasOrientation, result.Orientation, kIdentityQuaternion);
    extract(track.ScaleShearCurve, HasScaleShear, result.ScaleShear, kIdentity3x3);
    Normalize4(result.Orientation);
}

void SampleTrackLocal(const TrackSampleContext& context, const TrackBinding& binding, sinew_transform& result) {
    const sinew_transform_track& track = *binding.Track;
    // The binding's transform holds each still part and the flag of each part that is not the identity.
    const uint32_t given = result.Flags;
    result = binding.LODTransform;
    result.Flags |= given;
    SampleCurve<3>(context, binding.CurveKinds.Position, track.PositionCurve, kZeroVector3, result.Position);
    SampleCurve<4>(context, binding.CurveKinds.Orientation, track.OrientationCurve, kIdentityQuaternion,
                   result.Orientation);
    SampleCurve<9>(context, binding.CurveKinds.ScaleShear, track.ScaleShearCurve, kIdentity3x3, result.ScaleShear);
}

void SampleTrackLocalLOD(const TrackSampleContext& context, const TrackBinding& binding, const LODFade& fade,
                         sinew_transform& result) {
    if (binding.LODError <= fade.AllowedErrorEnd) {
        result = binding.LODTransform;
        return;
    }
    if (binding.LODError > fade.AllowedError) return SampleTrackLocal(context, binding, result);
    BlendTowardLOD(context, binding, fade.RestFraction(binding.LODError), result);
}

void SampleTrackPositionOrientation(const TrackSampleContext& context, const sinew_transform_track& track,
                                    float* position, float* orientation) {
    EvaluateCurveAtContext(3, position, kZeroVector3, false, context, track.PositionCurve);
    EvaluateCurveAtContext(4, orientation, kIdentityQuaternion, true, context, track.OrientationCurve);
}

}  // namespace sinew
