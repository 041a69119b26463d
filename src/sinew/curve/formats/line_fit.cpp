#include "sinew/curve/formats/line_fit.h"

#include <algorithm>

#include "sinew/math/matrix3x3.h"
#include "sinew/math/scalar.h"

namespace sinew {
namespace {

/// By power iteration. Zero when the points coincide.
void FindPrincipalAxis(int32_t count, const float* points, const float* mean, float* axis) {
    float covariance[9] = {};
    for (int32_t i = 0; i < count; ++i) {
        float fromMean[3];
        VectorSubtract3(fromMean, points + 3 * i, mean);
        for (int row = 0; row < 3; ++row) ScaleVectorAdd3(covariance + 3 * row, fromMean[row], fromMean);
    }
    // Scaled to a trace of one, so that a motion of a few millimetres is not taken for none.
    const float trace = covariance[0] + covariance[4] + covariance[8];
    for (float& element : covariance) element = trace > 0 ? element / trace : 0.0f;

    // The later starts serve a line at right angles to the first.
    constexpr float kStarts[][3] = {{1, 2, 3}, {1, 0, 0}, {0, 1, 0}};
    constexpr int kIterations = 25;
    for (const float* start : kStarts) {
        VectorCopy3(axis, start);
        for (int i = 0; i < kIterations; ++i) {
            TransformVector3x3(axis, covariance);
            NormalizeOrZero3(axis);
        }
        if (VectorLength3(axis) > 0) return;
    }
}

}  // namespace

void FitPointsToLine(int32_t count, const float* points, float* offset, float* scale, bool fitExtent) {
    double sum[3] = {};
    for (int32_t i = 0; i < 3 * count; ++i) sum[i % 3] += points[i];
    float mean[3];
    for (int j = 0; j < 3; ++j) mean[j] = static_cast<float>(sum[j] / count);

    FindPrincipalAxis(count, points, mean, scale);
    VectorCopy3(offset, kZeroVector3);
    if (!fitExtent) return;

    float low = kUnbounded, high = -kUnbounded;
    for (int32_t i = 0; i < count; ++i) {
        const float along = VectorInnerProduct3(scale, points + 3 * i);
        low = std::min(low, along);
        high = std::max(high, along);
    }
    if (low == high) {
        VectorCopy3(offset, points);
        std::fill_n(scale, 3, 1.0f);
        return;
    }
    ScaleVectorPlusScaleVector3(offset, 1, mean, low - VectorInnerProduct3(scale, mean), scale);
    VectorScale3(scale, high - low);
}

}  // namespace sinew
