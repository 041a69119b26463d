#pragma once

/// Evaluates one transform track at a local time. What can be known beforehand is worked out once, into a track
/// binding, so that a frame evaluates only the curves that move.

#include <cstdint>

#include "sinew/math/scalar.h"
#include "sinew/playback/animation.h"
#include "sinew/skeleton/local_pose.h"

namespace sinew {

struct TrackSampleContext {
    float Time = 0;
    float LoopLength = 0;
    bool WrapBefore = false;  // There is a loop before this one to blend from.
    bool WrapAfter = false;
    int32_t FrameNumber = 0;  // Where keyframed curves are read, clamped to their frames.

    /// The bone's orientation when it was sampled beforehand, with those of other bones, or null. Only the samplers
    /// for which TrackSamplerTakesOrientation holds read it, in place of their orientation curve's value at `Time`.
    const float* Orientation = nullptr;
};

/// How a track binding keeps each of its curves.
enum class CurveKind : uint8_t { Identity, Constant, Keyframed, Animated };

struct TrackCurveKinds {
    CurveKind Position = CurveKind::Identity;
    CurveKind Orientation = CurveKind::Identity;
    CurveKind ScaleShear = CurveKind::Identity;

    bool operator==(const TrackCurveKinds&) const = default;
};

struct TrackBinding;

/// Writes a bone's world matrix from its parent's.
using TrackSampler = void (*)(const TrackSampleContext& context, const TrackBinding& binding,
                              const sinew_transform& rest, const float* parent, float* result);

/// The general sampler for a track with keyframed curves; otherwise the one for what its three curves are, which
/// evaluates only the curves that move and places the bone by the cheapest composition for what they hold.
TrackSampler SelectTrackSampler(const sinew_transform_track& track);
TrackSampler GetGeneralTrackSampler();
TrackSampler GetIdentityTrackSampler();

/// Leaves the bone at rest.
TrackSampler GetUnboundTrackSampler();

/// Follows only the scale/shear, for a root whose motion goes to the model instead.
TrackSampler GetRootMotionFreeSampler();

/// The samplers of a track that turns, its position standing still or moving: the two that take a context's
/// Orientation, when there is one, for their animated orientation.
void SampleConstantPositionAnimatedOrientationTrack(const TrackSampleContext& context, const TrackBinding& binding,
                                                    const sinew_transform& rest, const float* parent, float* result);
void SampleAnimatedTrack(const TrackSampleContext& context, const TrackBinding& binding, const sinew_transform& rest,
                         const float* parent, float* result);

/// How one bone is driven. As initialised, by nothing.
struct TrackBinding {
    int16_t SourceTrackIndex = -1;
    TrackCurveKinds CurveKinds;
    sinew::QuaternionMode QuaternionMode = sinew::QuaternionMode::Direct;
    float LODError = kUnbounded;  // What it costs to put LODTransform in the track's place.
    const sinew_transform_track* Track = nullptr;
    TrackSampler Sampler = GetUnboundTrackSampler();
    sinew_transform LODTransform = kIdentityTransform;  // Each curve's first control.
};

/// Whether a binding's sampler is one of the two above. Inline, as world poses ask it of every bone.
inline bool TrackSamplerTakesOrientation(const TrackBinding& binding) {
    return binding.Sampler == SampleConstantPositionAnimatedOrientationTrack || binding.Sampler == SampleAnimatedTrack;
}

/// A bone whose track the level of detail replaces by its constant transform, and one on its way there: the sampled
/// transform blended toward the constant by `blendFactor`.
void SampleTrackToWorldFromLOD(const TrackSampleContext& context, const TrackBinding& binding,
                               const sinew_transform& rest, const float* parent, float* result);
void SampleTrackToWorldBlendedLOD(const TrackSampleContext& context, const TrackBinding& binding,
                                  const sinew_transform& rest, const float* parent, float* result, float blendFactor);

/// 0 for the identity, 1 for a constant, 2 for anything that moves, keyframed curves included.
int32_t GetCurveKind(const sinew_curve2& curve);

/// The kinds that a binding keeps, which tell keyframes from splines.
CurveKind ClassifyCurve(const sinew_curve2& curve);
TrackCurveKinds GetTrackCurveKinds(const sinew_transform_track& track);

/// False when a curve has been changed to another kind since the track was bound.
bool TrackBindingKindsAreCurrent(const TrackBinding& binding);

/// The frame that a time falls in; 0 unless the time step is positive.
inline int32_t GetFrameNumber(float time, float timeStep) {
    return timeStep > 0 ? TruncateToInt32(time / timeStep) : 0;
}

void EvaluateCurveAtContext(int32_t dimension, float* result, const float* identity, bool normalize,
                            const TrackSampleContext& context, const sinew_curve2& curve);

void ComputeTrackLODTransform(const sinew_transform_track& track, sinew_transform& result);

/// The binding must have a track. Sets all three parts and adds the flag of each part that is not the identity to
/// those the result has; a fresh transform starts with no flags.
void SampleTrackLocal(const TrackSampleContext& context, const TrackBinding& binding, sinew_transform& result);

/// The same, fading to the constant transform as the allowed error grows past the track's.
void SampleTrackLocalLOD(const TrackSampleContext& context, const TrackBinding& binding, const LODFade& fade,
                         sinew_transform& result);

void SampleTrackPositionOrientation(const TrackSampleContext& context, const sinew_transform_track& track,
                                    float* position, float* orientation);

}  // namespace sinew
