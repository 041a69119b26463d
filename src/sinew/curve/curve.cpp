#include "sinew/curve/curve.h"

#include "sinew/core/log.h"
#include "sinew/curve/bspline.h"
#include "sinew/curve/curve_types.h"
#include "sinew/curve/formats/format_table.h"

namespace sinew {

int32_t CurveFindFormatFromDefinition(const TypeDefinition* type) {
    for (int32_t format = 0; format < kCurveFormatCount; ++format) {
        if (type == GetCurveFormatType(static_cast<CurveFormat>(format))) return format;
    }
    // A type from a file is a copy of ours.
    for (int32_t format = 0; type && format < kCurveFormatCount; ++format) {
        if (DataTypesAreEqualWithNames(type, GetCurveFormatType(static_cast<CurveFormat>(format)))) return format;
    }
    return -1;
}

int32_t CurveInitializeFormat(sinew_curve2& curve) {
    const int32_t format = CurveFindFormatFromDefinition(curve.CurveData.Type);
    if (curve.CurveData.Object) StoreUnaligned(curve.CurveData.Object, static_cast<uint8_t>(format));
    return format;
}

bool CurveCheckFormat(const sinew_curve2& curve, bool checkTypes) {
    if (!curve.CurveData.Object) return false;
    const CurveFormat format = CurveGetHeader(curve).Format;
    if (static_cast<int32_t>(format) >= kCurveFormatCount) return false;
    return !checkTypes || (curve.CurveData.Type && DataTypesAreEqual(curve.CurveData.Type, GetCurveFormatType(format)));
}

bool CurveIsSound(const sinew_curve2& curve, int32_t dimension) {
    if (!CurveCheckFormat(curve, true) || CurveGetDegree(curve) > kMaxCurveDegree) return false;
    if (!GetCurveFormatOps(curve).CountsAreSound(curve.CurveData.Object)) return false;

    // Nothing is ever read from these.
    if (CurveIsIdentity(curve) || (CurveIsTypeDaK32fC32f(curve) && CurveGetKnotCount(curve) == 0)) return true;
    return CurveGetDimension(curve) == dimension;
}

int32_t CurveGetKnotCount(const sinew_curve2& curve) {
    return GetCurveFormatOps(curve).KnotCount(curve.CurveData.Object);
}

int32_t CurveGetDimension(const sinew_curve2& curve) {
    return CurveGetKnotCount(curve) == 0 ? 0 : CurveGetDimensionUnchecked(curve);
}

int32_t CurveGetDimensionUnchecked(const sinew_curve2& curve) {
    return GetCurveFormatOps(curve).Dimension(curve.CurveData.Object);
}

bool CurveIsKeyframed(const sinew_curve2& curve) {
    if (const FloatCurveData* data = CurveGetContentsOfDaK32fC32f(curve))
        return data->Knots.empty() && !data->Controls.empty();
    return CurveGetHeader(curve).Format == CurveFormat::DaKeyframes32f;
}

bool CurveIsIdentity(const sinew_curve2& curve) {
    if (const FloatCurveData* data = CurveGetContentsOfDaK32fC32f(curve))
        return data->Knots.empty() && data->Controls.empty();
    return CurveGetHeader(curve).Format == CurveFormat::DaIdentity;
}

bool CurveIsConstantNotIdentity(const sinew_curve2& curve) {
    if (const FloatCurveData* data = CurveGetContentsOfDaK32fC32f(curve)) return data->Knots.Count == 1;
    const CurveFormat format = CurveGetHeader(curve).Format;
    return format >= CurveFormat::DaConstant32f && format <= CurveFormat::D4Constant32f;
}

bool CurveIsConstantOrIdentity(const sinew_curve2& curve) {
    return CurveIsIdentity(curve) || CurveIsConstantNotIdentity(curve);
}

int32_t CurveFindKnot(const sinew_curve2& curve, float t) {
    return GetCurveFormatOps(curve).FindKnot(curve.CurveData.Object, t);
}

int32_t CurveFindCloseKnot(const sinew_curve2& curve, float t, int32_t hint) {
    return GetCurveFormatOps(curve).FindCloseKnot(curve.CurveData.Object, t, hint);
}

void CurveExtractKnotValues(const sinew_curve2& curve, int32_t firstKnot, int32_t knotCount, float* knots,
                            float* controls, const float* identity) {
    GetCurveFormatOps(curve).ExtractKnotValues(curve.CurveData.Object, firstKnot, knotCount, knots, controls, identity);
}

float CurveExtractKnotValue(const sinew_curve2& curve, int32_t knotIndex, float* control, const float* identity) {
    float time = 0;
    CurveExtractKnotValues(curve, knotIndex, 1, &time, control, identity);
    return time;
}

void CurveSetAllKnotValues(sinew_curve2& curve, int32_t knotCount, int32_t dimension, const float* knots,
                           const float* controls) {
    if (dimension != CurveGetDimension(curve))
        return LogError(LogOrigin::Curve, "Curve and argument dimensions do not match");
    if (knotCount != CurveGetKnotCount(curve))
        return LogError(LogOrigin::Curve, "Curve and argument knot counts do not match");
    GetCurveFormatOps(curve).SetAllKnotValues(curve.CurveData.Object, knotCount, dimension, knots, controls);
}

void CurveScaleOffsetSwizzle(sinew_curve2& curve, int32_t /*dimension*/, const float* scales, const float* offsets,
                             const int32_t* swizzle) {
    GetCurveFormatOps(curve).ScaleOffsetSwizzle(curve.CurveData.Object, scales, offsets, swizzle);
}

}  // namespace sinew
