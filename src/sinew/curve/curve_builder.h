#pragma once

/// Makes curves: begin with a format's type (see curve_types.h), push decoded knots and controls, and end, which is
/// when they are quantised. The builder only refers to the arrays. Every end operation consumes the builder, and on
/// failure logs and gives null. A curve is one block: free it with FreeCurve.

#include <cstdint>

#include "sinew/curve/curve_data.h"

namespace sinew {

struct AggrAllocator;

struct CurveBuilder {
    bool Allocated = false;
    const TypeDefinition* Type = nullptr;
    int32_t Format = -1;
    int32_t Degree = 0;
    int32_t Dimension = 0;
    int32_t KnotCount = 0;
    const float* Knots = nullptr;
    const float* Controls = nullptr;
    const sinew_curve2* SourceCurve = nullptr;

    // The samples that the curve was fitted to. No format needs them.
    int32_t SampleCount = -1;
    int32_t SampleDimension = -1;
    const float* TransformedSamples = nullptr;
    const float* OriginalSamples = nullptr;
};

CurveBuilder* BeginCurve(const TypeDefinition* type, int32_t degree, int32_t dimension, int32_t knotCount);
void BeginCurveInPlace(CurveBuilder* builder, const TypeDefinition* type, int32_t degree, int32_t dimension,
                       int32_t knotCount);
CurveBuilder* BeginCurveCopy(const sinew_curve2& source);
void BeginCurveCopyInPlace(CurveBuilder* builder, const sinew_curve2& source);

/// Knots may be left out for a single control, which then lies at time 0, and for keyframes.
void PushCurveKnotArray(CurveBuilder* builder, const float* knots);
void PushCurveControlArray(CurveBuilder* builder, const float* controls);
void PushCurveSampleArrays(CurveBuilder* builder, int32_t sampleCount, int32_t dimension, const float* transformed,
                           const float* original);

/// Bytes, always a multiple of four. The data sizes leave out the sinew_curve2 itself.
int32_t GetResultingCurveSize(const CurveBuilder* builder);
int32_t GetResultingCurveDataSize(const CurveBuilder* builder);
int32_t GetResultingCurveSizeOfCopy(const sinew_curve2& source);

/// Add room for the curve to a larger block. Once the plan has ended, `memory` is what EndCurveInPlace, or for the
/// second EndCurveDataInPlace, is to be given.
void AggregateCurve(AggrAllocator& aggr, const CurveBuilder* builder, void*& memory);
void AggregateCurveData(AggrAllocator& aggr, const CurveBuilder* builder, void*& memory);

sinew_curve2* EndCurve(CurveBuilder* builder);
sinew_curve2* EndCurveInPlace(CurveBuilder* builder, void* memory);
sinew_curve2* EndCurveDataInPlace(CurveBuilder* builder, sinew_curve2* curve, void* memory);
void AbortCurveBuilder(CurveBuilder* builder);
void FreeCurve(sinew_curve2* curve);

/// Begins, pushes and ends in one call.
sinew_curve2* BuildCurve(const TypeDefinition* type, int32_t degree, int32_t dimension, int32_t knotCount,
                         const float* knots, const float* controls);

/// A format's chance to adjust samples before they are fitted. None takes it, so this only reports an unknown type.
void CurveCopyFormatHook(const TypeDefinition* type, float* samples, int32_t dimension, int32_t sampleCount);

/// A plain curve over a record and arrays that stay the caller's.
void CurveMakeStaticDaK32fC32f(sinew_curve2& curve, FloatCurveData& data, int32_t knotCount, int32_t degree,
                               int32_t dimension, const float* knots, const float* controls);

/// A plain curve of zeros, with its record and arrays in the caller's memory.
int32_t GetCurveDaK32fC32fSize(int32_t knotCount, int32_t dimension);
void CurveMakeDaK32fC32fInPlace(int32_t knotCount, int32_t degree, int32_t dimension, sinew_curve2& curve,
                                void* memory);

/// Decodes any curve into a plain one.
int32_t GetConvertedCurveSize(const sinew_curve2& source);
sinew_curve2* CurveConvertToDaK32fC32fInPlace(const sinew_curve2& source, void* memory, const float* identity);
sinew_curve2* CurveConvertToDaK32fC32f(const sinew_curve2& source, const float* identity);

}  // namespace sinew
