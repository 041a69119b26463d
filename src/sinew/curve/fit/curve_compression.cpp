#include "sinew/curve/fit/curve_compression.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "sinew/curve/curve.h"
#include "sinew/curve/curve_builder.h"
#include "sinew/curve/curve_types.h"
#include "sinew/curve/fit/curve_error.h"

namespace sinew {
namespace {

struct Candidate {
    Owned<sinew_curve2> curve;
    bool achieved = false;
    int32_t bytes = 0;
};

struct Compression {
    BSplineSolver* solver;
    uint32_t flags;
    const CurveCompressionParams& params;
    const float* samples;
    int32_t dimension;
    int32_t sampleCount;
    float dT;

    ErrorMetric Metric() const {
        return flags & SolverEvaluateAsQuaternions ? ErrorMetric::Orientation : ErrorMetric::Euclidean;
    }

    Candidate Still(bool identity) const {
        const TypeDefinition* type = identity && params.IdentityCompressionType ? params.IdentityCompressionType
                                                                                : params.ConstantCompressionType;
        const float* value = sampleCount > 0 ? samples : params.IdentityVector;
        return {Owned<sinew_curve2>(BuildCurve(type, 0, dimension, value ? 1 : 0, nullptr, value)), true};
    }

    Candidate Fit(const TypeDefinition* type, int32_t maxBytes) const {
        Candidate fit;
        fit.curve.reset(FitBSplineToSamples(solver, flags, params.Degree, params.ErrorTolerance, params.C0Threshold,
                                            params.C1Threshold, samples, dimension, sampleCount, dT, type, maxBytes,
                                            &fit.achieved, nullptr));
        if (fit.curve) fit.bytes = GetResultingCurveSizeOfCopy(*fit.curve);
        return fit;
    }

    float LargestError(const sinew_curve2& curve) const {
        CurveErrorStatistics statistics;
        ComputeCurveError(flags, dimension, dT * static_cast<float>(sampleCount - 1), curve, sampleCount, samples,
                          &statistics);
        return std::sqrt(statistics.LargestError);
    }

    bool SamplesAreAllEqual() const {
        return std::memcmp(samples, samples + dimension, sizeof(float) * dimension * (sampleCount - 1)) == 0;
    }

    Candidate SearchFormats(Candidate best) const {
        const bool floatAchieved = best.achieved;
        const bool mayDegrade = params.AllowDegradation && !floatAchieved;
        const float floatBytes = static_cast<float>(best.bytes);
        const float floatError = mayDegrade ? LargestError(*best.curve) : 0;

        for (const TypeDefinition* type :
             std::span(params.PossibleCompressionTypes, params.PossibleCompressionTypeCount)) {
            if (CurveFindFormatFromDefinition(type) == static_cast<int32_t>(CurveFormat::DaK32fC32f)) continue;
            Candidate fit = Fit(type, best.bytes);
            if (!fit.curve || fit.bytes >= best.bytes) continue;

            // The error may grow by the fraction by which the size shrinks.
            const float allowedError = (2 - static_cast<float>(fit.bytes) / floatBytes) * floatError;
            if (fit.achieved || (mayDegrade && LargestError(*fit.curve) <= allowedError)) best = std::move(fit);
        }
        best.achieved = floatAchieved;
        return best;
    }

    Candidate Run() const {
        if (sampleCount < 2) {
            return Still(sampleCount < 1 || MeasureLargestDeviation(Metric(), dimension, 1, samples,
                                                                    params.IdentityVector) < params.ErrorTolerance);
        }
        Candidate floatFit = Fit(nullptr, 0);
        if (!floatFit.curve) return floatFit;

        if (params.AllowConstantCurves) {
            Vector<float> controls;
            int32_t count = 0;
            // A fit that missed may be flat where the samples are not.
            if (floatFit.achieved && CurveIsConstantWithinTolerance(*floatFit.curve, params.IdentityVector,
                                                                    params.ErrorTolerance, Metric(), controls, count)) {
                return Still(count == 0);
            }
            if (SamplesAreAllEqual()) return Still(false);
        }
        return SearchFormats(std::move(floatFit));
    }
};

}  // namespace

bool CompressionParamsAreValid(const CurveCompressionParams& params, uint32_t solverFlags) {
    const auto* types = params.PossibleCompressionTypes;
    const int32_t typeCount = params.PossibleCompressionTypeCount;
    return params.Degree >= 0 && params.ErrorTolerance >= 0 &&
           (!(solverFlags & SolverAllowC0Splitting) || params.C0Threshold >= 0) &&
           (!(solverFlags & SolverAllowC1Splitting) || params.C1Threshold >= 0) &&
           (typeCount == 0 || (typeCount > 0 && types && std::count(types, types + typeCount, nullptr) == 0)) &&
           (!params.IdentityCompressionType || params.IdentityVector);
}

sinew_curve2* CompressCurve(BSplineSolver* solver, uint32_t solverFlags, const CurveCompressionParams& params,
                            const float* samples, int32_t dimension, int32_t sampleCount, float dT,
                            bool* achievedTolerance) {
    Candidate result;
    if (Require(CompressionParamsAreValid(params, solverFlags), LogOrigin::Curve,
                "CompressionParamsAreValid(Params, SolverFlags)")) {
        result = Compression{solver, solverFlags, params, samples, dimension, sampleCount, dT}.Run();
    }
    if (achievedTolerance) *achievedTolerance = result.curve && result.achieved;
    return result.curve.release();
}

}  // namespace sinew
