#pragma once

/// Changes the basis of curves and track groups, in place. A change that only reorders, negates and uniformly scales
/// the axes is made on the stored form and loses nothing; for any other, a curve is decoded and quantised again.

#include "sinew/playback/animation.h"

namespace sinew {

/// False for a change of the lossless kind, which `snap` then makes exact. The inverse may be null.
bool BasisConversionRequiresCurveDecompression(const float* affine, float* linear, float* inverseLinear,
                                               float affineTolerance, float linearTolerance, bool snap);

/// Positions, orientations and scale/shears. An identity curve, or one of another dimension, is logged and left alone.
void TransformCurve3(const float* affine, const float* linear, float affineTolerance, float linearTolerance,
                     sinew_curve2* curve);
void TransformCurve4(const float* affine, const float* linear, const float* inverseLinear, float affineTolerance,
                     float linearTolerance, sinew_curve2* curve);
void TransformCurve9(const float* affine, const float* linear, const float* inverseLinear, float affineTolerance,
                     float linearTolerance, sinew_curve2* curve);

/// Tracks are relative to their parents, so only the initial placement takes the affine part.
void TransformTrackGroup(sinew_track_group& group, const float* affine, const float* linear, const float* inverseLinear,
                         float affineTolerance, float linearTolerance);

}  // namespace sinew
