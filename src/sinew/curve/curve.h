#pragma once

/// What can be asked of a curve in any format. Nothing here keeps state, so any number of threads may read one curve.
/// The operations trust the curve: one that comes from a file goes through CurveIsSound first.

#include <cstdint>

#include "sinew/curve/curve_data.h"

namespace sinew {

/// The format's number, or -1 when the type is not that of a curve format.
int32_t CurveFindFormatFromDefinition(const TypeDefinition* type);

/// Sets the data's format byte from the curve's type, and gives the number as above.
int32_t CurveInitializeFormat(sinew_curve2& curve);

/// Whether the curve has data of a known format and, when asked, a type that agrees with it.
bool CurveCheckFormat(const sinew_curve2& curve, bool checkTypes);

/// Whether the curve can safely be evaluated in this dimension: format, type, degree and counts all agree.
bool CurveIsSound(const sinew_curve2& curve, int32_t dimension);

inline const CurveDataHeader& CurveGetHeader(const sinew_curve2& curve) {
    return *static_cast<const CurveDataHeader*>(curve.CurveData.Object.Get());
}

inline int32_t CurveGetDegree(const sinew_curve2& curve) {
    return CurveGetHeader(curve).Degree;
}
inline const TypeDefinition* CurveGetDataTypeDefinition(const sinew_curve2& curve) {
    return curve.CurveData.Type;
}

int32_t CurveGetKnotCount(const sinew_curve2& curve);

/// 0 for a curve without knots, an identity curve among them; the unchecked form gives what is stored.
int32_t CurveGetDimension(const sinew_curve2& curve);
int32_t CurveGetDimensionUnchecked(const sinew_curve2& curve);

// These go by the format and not by the values: a quantised curve with one knot does not count as constant.
bool CurveIsKeyframed(const sinew_curve2& curve);
bool CurveIsIdentity(const sinew_curve2& curve);
bool CurveIsConstantNotIdentity(const sinew_curve2& curve);
bool CurveIsConstantOrIdentity(const sinew_curve2& curve);

inline bool CurveIsTypeDaK32fC32f(const sinew_curve2& curve) {
    return CurveGetHeader(curve).Format == CurveFormat::DaK32fC32f;
}

/// Null for any other format.
inline FloatCurveData* CurveGetContentsOfDaK32fC32f(const sinew_curve2& curve) {
    return CurveIsTypeDaK32fC32f(curve) ? static_cast<FloatCurveData*>(curve.CurveData.Object.Get()) : nullptr;
}

/// The first knot strictly after `t`, or the last knot when none is. The hint never changes the answer.
int32_t CurveFindKnot(const sinew_curve2& curve, float t);
int32_t CurveFindCloseKnot(const sinew_curve2& curve, float t, int32_t hint);

/// Decodes a run of knots, which must exist. Either result may be null. Keyframed curves have no times to give, and
/// only an identity curve reads `identity`, which it gives as its control.
void CurveExtractKnotValues(const sinew_curve2& curve, int32_t firstKnot, int32_t knotCount, float* knots,
                            float* controls, const float* identity);

/// Gives the knot's time.
float CurveExtractKnotValue(const sinew_curve2& curve, int32_t knotIndex, float* control, const float* identity);

/// Encodes new values in place. Logs and stores nothing unless the counts are the curve's own.
void CurveSetAllKnotValues(sinew_curve2& curve, int32_t knotCount, int32_t dimension, const float* knots,
                           const float* controls);

/// Makes component j of every control (component swizzle[j]) * scales[j] + offsets[j] without decoding it, so nothing
/// is lost. Quaternion formats follow only the order and the signs, and the diagonal formats stay diagonal.
void CurveScaleOffsetSwizzle(sinew_curve2& curve, int32_t dimension, const float* scales, const float* offsets,
                             const int32_t* swizzle);

}  // namespace sinew
