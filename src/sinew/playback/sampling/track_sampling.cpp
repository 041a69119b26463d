#include "sinew/playback/sampling/track_sampling.h"

#include <algorithm>

#include "sinew/curve/curve.h"
#include "sinew/curve/curve_evaluation.h"
#include "sinew/math/matrix3x3.h"
#include "sinew/math/quaternion.h"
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
    SampleTrackLocal(context, binding, local);
    ComposeTransformWithParent(local, parent, result);
}

void SampleRootMotionFreeTrack(const TrackSampleContext& context, const TrackBinding& binding, const sinew_transform&,
                               const float* parent, float* result) {
    sinew_transform local = kIdentityTransform;
    local.Flags = binding.LODTransform.Flags & HasScaleShear;
    MatrixCopy3x3(local.ScaleShear, binding.LODTransform.ScaleShear);
    SampleCurve<9>(context, binding.CurveKinds.ScaleShear, binding.Track->ScaleShearCurve, kIdentity3x3,
                   local.ScaleShear);
    BuildWorldMatrix(local, parent, result);
}

/// The bone's place from its parent's, once the orientation is known.
template <bool Moves>
void ComposeRigid([[maybe_unused]] const TrackSampleContext& context, const TrackBinding& binding,
                  const float* orientation, const float* parent, float* result) {
    float sampledPosition[3];
    if constexpr (Moves)
        SampleCurve<3>(context, CurveKind::Animated, binding.Track->PositionCurve, kZeroVector3, sampledPosition);
    const float* position = Moves ? sampledPosition : binding.LODTransform.Position;
    if (orientation) {
        ComposePositionOrientationWithParent(position, orientation, parent, result);
    } else {
        ComposePositionWithParent(position, parent, result);
    }
}

/// For a track that neither scales nor has keyframes, which is nearly every one.
template <bool Moves, CurveKind Orientation>
void SampleRigidTrack(const TrackSampleContext& context, const TrackBinding& binding, const sinew_transform&,
                      const float* parent, float* result) {
    if constexpr (Orientation == CurveKind::Identity) {
        ComposeRigid<Moves>(context, binding, nullptr, parent, result);
    } else if constexpr (Orientation == CurveKind::Constant) {
        ComposeRigid<Moves>(context, binding, binding.LODTransform.Orientation, parent, result);
    } else {
        float sampledOrientation[4];
        SampleCurve<4>(context, CurveKind::Animated, binding.Track->OrientationCurve, kIdentityQuaternion,
                       sampledOrientation);
        ComposeRigid<Moves>(context, binding, sampledOrientation, parent, result);
    }
}

template <bool Moves>
TrackSampler SelectRigidSampler(CurveKind orientation) {
    switch (orientation) {
    case CurveKind::Identity: return SampleRigidTrack<Moves, CurveKind::Identity>;
    case CurveKind::Constant: return SampleRigidTrack<Moves, CurveKind::Constant>;
    case CurveKind::Animated: return SampleRigidTrack<Moves, CurveKind::Animated>;
    default: return SampleGeneralTrack;
    }
}

}  // namespace

TrackSampler SelectTrackSampler(const sinew_transform_track& track) {
    const TrackCurveKinds kinds = GetTrackCurveKinds(track);
    if (kinds == TrackCurveKinds{}) return SampleIdentityTrack;
    if (kinds.ScaleShear != CurveKind::Identity || kinds.Position == CurveKind::Keyframed) return SampleGeneralTrack;
    return kinds.Position == CurveKind::Animated ? SelectRigidSampler<true>(kinds.Orientation)
                                                 : SelectRigidSampler<false>(kinds.Orientation);
}

const sinew_curve2* GetRigidOrientationCurve(const TrackBinding& binding) {
    const bool rigid = binding.Sampler == SampleRigidTrack<true, CurveKind::Animated> ||
                       binding.Sampler == SampleRigidTrack<false, CurveKind::Animated>;
    return rigid ? &binding.Track->OrientationCurve : nullptr;
}

void ComposeRigidTrack(const TrackSampleContext& context, const TrackBinding& binding, const float* orientation,
                       const float* parent, float* result) {
    if (binding.Sampler == SampleRigidTrack<true, CurveKind::Animated>) {
        ComposeRigid<true>(context, binding, orientation, parent, result);
    } else {
        ComposeRigid<false>(context, binding, orientation, parent, result);
    }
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

CurveKind GetCurveKind(const sinew_curve2& curve) {
    if (CurveIsIdentity(curve)) return CurveKind::Identity;
    if (CurveIsConstantNotIdentity(curve)) return CurveKind::Constant;
    return CurveIsKeyframed(curve) ? CurveKind::Keyframed : CurveKind::Animated;
}

TrackCurveKinds GetTrackCurveKinds(const sinew_transform_track& track) {
    return {GetCurveKind(track.PositionCurve), GetCurveKind(track.OrientationCurve),
            GetCurveKind(track.ScaleShearCurve)};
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
    const auto extract = [&](const sinew_curve2& curve, uint32_t flag, float* value) {
        if (CurveIsIdentity(curve)) return;
        result.Flags |= flag;
        CurveExtractKnotValue(curve, 0, value, nullptr);
    };
    extract(track.PositionCurve, HasPosition, result.Position);
    extract(track.OrientationCurve, HasOrientation, result.Orientation);
    extract(track.ScaleShearCurve, HasScaleShear, result.ScaleShear);
    Normalize4(result.Orientation);
}

void SampleTrackLocal(const TrackSampleContext& context, const TrackBinding& binding, sinew_transform& result) {
    const sinew_transform_track& track = *binding.Track;
    result = binding.LODTransform;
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
    SampleTrackLocal(context, binding, result);
    if (binding.LODError > fade.AllowedError) return;

    // The binding's quaternion mode speaks of the sample's hemisphere, so it is the constant that changes sign.
    sinew_transform constant = binding.LODTransform;
    if (VectorInnerProduct4(constant.Orientation, result.Orientation) < 0) VectorScale4(constant.Orientation, -1);
    LinearBlendTransform(result, result, fade.RestFraction(binding.LODError), constant);
}

void SampleTrackPositionOrientation(const TrackSampleContext& context, const sinew_transform_track& track,
                                    float* position, float* orientation) {
    EvaluateCurveAtContext(3, position, kZeroVector3, false, context, track.PositionCurve);
    EvaluateCurveAtContext(4, orientation, kIdentityQuaternion, true, context, track.OrientationCurve);
}

}  // namespace sinew
