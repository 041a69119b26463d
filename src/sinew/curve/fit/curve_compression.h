#pragma once

#include <cstdint>

#include "sinew/curve/fit/bspline_solver.h"

namespace sinew {

/// The types are those of GetCurveFormatType. Everything that is pointed to stays the caller's.
struct CurveCompressionParams {
    int32_t Degree = 0;
    bool AllowConstantCurves = false;

    /// When even the float fit misses the tolerance, take a smaller format whose error is not much larger.
    bool AllowDegradation = false;

    float ErrorTolerance = 0;
    float C0Threshold = 0;
    float C1Threshold = 0;

    /// The formats to try besides DaK32fC32f. Of two that come out equally small the earlier wins.
    const TypeDefinition* const* PossibleCompressionTypes = nullptr;
    int32_t PossibleCompressionTypeCount = 0;

    const TypeDefinition* ConstantCompressionType = nullptr;
    const TypeDefinition* IdentityCompressionType = nullptr;  // May be null.
    const float* IdentityVector = nullptr;                    // Needed with an identity type.
};

bool CompressionParamsAreValid(const CurveCompressionParams& params, uint32_t solverFlags);

/// The smallest curve, among the formats allowed, that keeps samples `dT` seconds apart within the tolerance. The float
/// fit is the fallback, and `achievedTolerance` (which may be null) says whether that met it. Free the curve with
/// FreeCurve. Invalid parameters are logged and give null.
sinew_curve2* CompressCurve(BSplineSolver* solver, uint32_t solverFlags, const CurveCompressionParams& params,
                            const float* samples, int32_t dimension, int32_t sampleCount, float dT,
                            bool* achievedTolerance);

}  // namespace sinew
