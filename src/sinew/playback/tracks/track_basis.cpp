#include "sinew/playback/tracks/track_basis.h"

#include <algorithm>

#include "sinew/core/memory.h"
#include "sinew/curve/curve.h"
#include "sinew/math/matrix3x3.h"
#include "sinew/math/quaternion.h"
#include "sinew/math/similarity.h"

namespace sinew {
namespace {

int32_t IndexOfLargest(const float* values, int32_t count) {
    return static_cast<int32_t>(
        std::max_element(values, values + count, [](float a, float b) { return std::abs(a) < std::abs(b); }) - values);
}

/// Whether each axis goes to just one other, all at one scale. `columns` gets the axis that each comes from.
bool FindPermutation(const float* linear, const float* inverseLinear, float tolerance, int32_t* columns) {
    const auto isNegligible = [&](float value) { return value * value <= tolerance * tolerance; };
    const auto isBelow = [&](float value) { return value * value < tolerance * tolerance; };
    if (inverseLinear) {
        float error[9];
        MatrixMultiply3x3(error, linear, inverseLinear);
        MatrixSubtract3x3(error, error, kIdentity3x3);
        if (!std::all_of(error, error + 9, isNegligible)) return false;
    }
    float magnitudes[3];
    for (int row = 0; row < 3; ++row) {
        const float* elements = linear + 3 * row;
        columns[row] = IndexOfLargest(elements, 3);
        magnitudes[row] = std::abs(elements[columns[row]]);
        if (!isBelow(elements[(columns[row] + 1) % 3]) || !isBelow(elements[(columns[row] + 2) % 3])) return false;
        for (int earlier = 0; earlier < row; ++earlier) {
            if (columns[earlier] == columns[row] || !isNegligible(magnitudes[earlier] - magnitudes[row])) return false;
        }
    }
    return true;
}

bool CanTransform(const sinew_curve2* curve, int32_t dimension) {
    if (!RequireNotNull(curve, LogOrigin::TrackGroup, "Curve")) return false;
    if (CurveIsIdentity(*curve)) {
        LogError(LogOrigin::TrackGroup, "Curve is the identity value - can't transform it");
        return false;
    }
    if (CurveGetDimension(*curve) == dimension) return true;
    LogError(LogOrigin::TrackGroup, "Curve does not have dimension=%d", dimension);
    return false;
}

template <class Change>
void Requantize(sinew_curve2& curve, Change change) {
    const int32_t count = CurveGetKnotCount(curve), dimension = CurveGetDimension(curve);
    const Owned<float[]> knots(AllocateArray<float>(static_cast<size_t>(count) * (dimension + 1)));
    if (!knots) return;
    float* controls = knots.get() + count;
    CurveExtractKnotValues(curve, 0, count, knots.get(), controls, nullptr);
    for (int32_t i = 0; i < count; ++i) change(controls + i * dimension);
    // An orientation goes by way of a matrix, which forgets its sign.
    if (dimension == 4) EnsureQuaternionContinuity(count, controls);
    CurveSetAllKnotValues(curve, count, dimension, knots.get(), controls);
}

/// Where the components of a control end up, and with which sign, as probing finds it.
struct ProbedSwizzle {
    float scales[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    int32_t order[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};

    void Record(int32_t component, const float* image, int32_t imageSize) {
        const int32_t target = IndexOfLargest(image, imageSize);
        order[target] = component;
        scales[target] = image[target] < 0 ? -1.0f : 1.0f;
    }

    void ApplyTo(sinew_curve2& curve, int32_t dimension) const {
        constexpr float kNoOffsets[9] = {};
        CurveScaleOffsetSwizzle(curve, dimension, scales, kNoOffsets, order);
    }
};

void TransformPeriodicLoop(sinew_periodic_loop& loop, const float* linear) {
    for (float* vector : {loop.BasisX, loop.BasisY, loop.Axis}) TransformVector3x3(vector, linear);
    loop.Radius *= NormalizeOrZero3(loop.BasisX);
    loop.dZ *= NormalizeOrZero3(loop.Axis);
    NormalizeOrZero3(loop.BasisY);
}

}  // namespace

bool BasisConversionRequiresCurveDecompression(const float*, float* linear, float* inverseLinear, float,
                                               float linearTolerance, bool snap) {
    int32_t columns[3];
    if (!FindPermutation(linear, inverseLinear, linearTolerance, columns)) return true;
    if (snap) {
        const float scale = std::abs(linear[columns[0]]);
        for (int i = 0; i < 9; ++i) linear[i] = i % 3 == columns[i / 3] ? std::copysign(scale, linear[i]) : 0.0f;
        if (inverseLinear) MatrixInvert3x3(inverseLinear, linear);
    }
    return false;
}

void TransformCurve3(const float* affine, const float* linear, float, float linearTolerance, sinew_curve2* curve) {
    if (!CanTransform(curve, 3)) return;
    int32_t columns[3];
    if (!FindPermutation(linear, nullptr, linearTolerance, columns)) {
        return Requantize(*curve,
                          [&](float* position) { InPlaceSimilarityTransformPosition(affine, linear, position); });
    }
    const float scales[3] = {linear[columns[0]], linear[3 + columns[1]], linear[6 + columns[2]]};
    CurveScaleOffsetSwizzle(*curve, 3, scales, affine, columns);
}

void TransformCurve4(const float*, const float* linear, const float* inverseLinear, float, float linearTolerance,
                     sinew_curve2* curve) {
    if (!CanTransform(curve, 4)) return;
    const auto change = [&](float* orientation) {
        InPlaceSimilarityTransformOrientation(linear, inverseLinear, orientation);
    };
    if (int32_t columns[3]; !FindPermutation(linear, inverseLinear, linearTolerance, columns))
        return Requantize(*curve, change);

    ProbedSwizzle swizzle;
    for (int32_t axis = 0; axis < 3; ++axis) {
        float probe[4] = {0, 0, 0, 0.6f};
        probe[axis] = 0.8f;
        change(probe);
        if (probe[3] < 0) VectorScale4(probe, -1);
        swizzle.Record(axis, probe, 3);
    }
    swizzle.ApplyTo(*curve, 4);
}

void TransformCurve9(const float*, const float* linear, const float* inverseLinear, float, float linearTolerance,
                     sinew_curve2* curve) {
    if (!CanTransform(curve, 9)) return;
    const auto change = [&](float* scaleShear) {
        InPlaceSimilarityTransformScaleShear(linear, inverseLinear, scaleShear);
    };
    if (int32_t columns[3]; !FindPermutation(linear, inverseLinear, linearTolerance, columns))
        return Requantize(*curve, change);

    ProbedSwizzle swizzle;
    for (int32_t element = 0; element < 9; ++element) {
        float probe[9] = {};
        probe[element] = 1;
        change(probe);
        swizzle.Record(element, probe, 9);
    }
    swizzle.ApplyTo(*curve, 9);
}

void TransformTrackGroup(sinew_track_group& group, const float* affine, const float* linear, const float* inverseLinear,
                         float, float linearTolerance) {
    constexpr float affineTolerance = 1;
    for (sinew_transform_track& track : group.TransformTracks) {
        if (!CurveIsIdentity(track.PositionCurve))
            TransformCurve3(kZeroVector3, linear, affineTolerance, linearTolerance, &track.PositionCurve);
        if (!CurveIsIdentity(track.OrientationCurve))
            TransformCurve4(kZeroVector3, linear, inverseLinear, affineTolerance, linearTolerance,
                            &track.OrientationCurve);
        if (!CurveIsIdentity(track.ScaleShearCurve))
            TransformCurve9(kZeroVector3, linear, inverseLinear, affineTolerance, linearTolerance,
                            &track.ScaleShearCurve);
    }
    TransformVector3x3(group.LoopTranslation, linear);
    if (group.PeriodicLoop) TransformPeriodicLoop(*group.PeriodicLoop, linear);
    SimilarityTransform(group.InitialPlacement, affine, linear, inverseLinear);
}

}  // namespace sinew
