#pragma once

#include <array>
#include <cmath>
#include <vector>

#include <gmock/gmock.h>

#include "sinew/core/memory.h"
#include "sinew/curve/curve.h"
#include "sinew/curve/curve_builder.h"
#include "sinew/curve/curve_evaluation.h"
#include "sinew/curve/curve_types.h"
#include "sinew/log_capture.h"

namespace sinew {

using Floats = std::vector<float>;

inline Owned<sinew_curve2> MakeCurve(CurveFormat format, int32_t degree, const Floats& knots, const Floats& controls) {
    const int32_t count = static_cast<int32_t>(knots.size());
    return Owned<sinew_curve2>(BuildCurve(GetCurveFormatType(format), degree,
                                          static_cast<int32_t>(controls.size()) / count, count, knots.data(),
                                          controls.data()));
}

inline Floats ControlsOf(const sinew_curve2& curve) {
    Floats controls(CurveGetKnotCount(curve) * CurveGetDimension(curve));
    CurveExtractKnotValues(curve, 0, CurveGetKnotCount(curve), nullptr, controls.data(), nullptr);
    return controls;
}

/// A loop of 0 means no looping.
inline Floats ValueAt(const sinew_curve2& curve, float t, bool normalize = false, float loop = 0) {
    Floats value(CurveGetDimension(curve));
    EvaluateCurveAtT(CurveGetDimension(curve), normalize, loop > 0, curve, loop > 0, loop, t, value.data(), nullptr);
    return value;
}

inline Floats Turn(double x, double y, double z, double angle) {
    const double scale = std::sin(angle / 2) / std::sqrt(x * x + y * y + z * z);
    return {float(x * scale), float(y * scale), float(z * scale), float(std::cos(angle / 2))};
}

/// The values of a function of the index, one after another.
template <class Function>
Floats Tabulate(int count, Function function) {
    Floats all;
    for (int i = 0; i < count; ++i) {
        for (const float value : Floats(function(i))) all.push_back(value);
    }
    return all;
}

inline auto IsNear(const Floats& expected, float tolerance = 1e-5f) {
    return testing::Pointwise(testing::FloatNear(tolerance), expected);
}

}  // namespace sinew
