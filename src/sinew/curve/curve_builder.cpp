#include "sinew/curve/curve_builder.h"

#include <cstring>

#include "sinew/core/aggr_allocator.h"
#include "sinew/core/memory.h"
#include "sinew/curve/curve.h"
#include "sinew/curve/curve_types.h"
#include "sinew/curve/formats/format_table.h"

namespace sinew {
namespace {

constexpr int32_t kCurveObjectSize = sizeof(sinew_curve2);

int32_t FindFormatOrReport(const TypeDefinition* type) {
    const int32_t format = CurveFindFormatFromDefinition(type);
    if (format < 0)
        LogError(LogOrigin::Curve, "Invalid format specified for a sinew_curve2 - creating this curve will fail");
    return format;
}

CurveBuilder* MoveToHeap(const CurveBuilder& local) {
    CurveBuilder* builder = New<CurveBuilder>();
    if (!builder) return nullptr;
    *builder = local;
    builder->Allocated = true;
    return builder;
}

const void* SourceData(const CurveBuilder& builder) {
    return builder.SourceCurve ? builder.SourceCurve->CurveData.Object.Get() : nullptr;
}

/// Why the builder cannot be ended into this memory, or null when it can.
const char* FindFault(const CurveBuilder& builder, const sinew_curve2* curve, const void* memory) {
    if (builder.Format < 0) return "Invalid format specified for a sinew_curve2 - returning NULL";
    if (!curve || !memory) return "Out of memory or invalid address for curve - returning NULL";
    if (builder.SourceCurve) return nullptr;
    if (!builder.Controls) {
        return builder.KnotCount == 0
                   ? nullptr
                   : "Need either a source curve to copy, or both knot and control arrays - returning NULL";
    }
    const bool keyframes =
        builder.Degree == 0 && static_cast<CurveFormat>(builder.Format) == CurveFormat::DaKeyframes32f;
    if (!builder.Knots && builder.KnotCount != 1 && !keyframes) return "Unknown curve type - returning NULL";
    if (builder.Dimension < kCurveFormats[builder.Format].FixedDimension)
        return "Curve and argument dimensions do not match";
    return nullptr;
}

/// Lays the builder's record and arrays out in zeroed memory, and gives the record.
void* PlaceCurveData(const CurveBuilder& builder, void* memory) {
    AggrAllocator aggr;
    void* record;
    kCurveFormats[builder.Format].AggregateData(aggr, builder, record);
    AggrAllocator sizing = aggr;
    std::memset(memory, 0, EndAggregateSize_(sizing));
    EndAggrPlacement(aggr, memory);
    return record;
}

void WriteCurve(const CurveBuilder& builder, sinew_curve2& curve, void* memory) {
    constexpr float kOnlyKnot = 0;
    const CurveFormatOps& format = kCurveFormats[builder.Format];
    void* record = PlaceCurveData(builder, memory);
    *static_cast<CurveDataHeader*>(record) = {static_cast<CurveFormat>(builder.Format),
                                              static_cast<uint8_t>(builder.Degree)};
    if (builder.SourceCurve) {
        format.CopyData(record, SourceData(builder));
    } else {
        format.SetAllKnotValues(record, builder.KnotCount, builder.Dimension,
                                builder.Knots ? builder.Knots : &kOnlyKnot, builder.Controls);
    }
    curve.CurveData = {builder.Type, record};
}

}  // namespace

void BeginCurveInPlace(CurveBuilder* builder, const TypeDefinition* type, int32_t degree, int32_t dimension,
                       int32_t knotCount) {
    *builder = {.Type = type,
                .Format = FindFormatOrReport(type),
                .Degree = degree,
                .Dimension = dimension,
                .KnotCount = knotCount};
}

void BeginCurveCopyInPlace(CurveBuilder* builder, const sinew_curve2& source) {
    BeginCurveInPlace(builder, source.CurveData.Type, CurveGetDegree(source), CurveGetDimension(source),
                      CurveGetKnotCount(source));
    builder->SourceCurve = &source;
}

CurveBuilder* BeginCurve(const TypeDefinition* type, int32_t degree, int32_t dimension, int32_t knotCount) {
    CurveBuilder builder;
    BeginCurveInPlace(&builder, type, degree, dimension, knotCount);
    return MoveToHeap(builder);
}

CurveBuilder* BeginCurveCopy(const sinew_curve2& source) {
    CurveBuilder builder;
    BeginCurveCopyInPlace(&builder, source);
    return MoveToHeap(builder);
}

void PushCurveKnotArray(CurveBuilder* builder, const float* knots) {
    builder->Knots = knots;
    builder->SourceCurve = nullptr;
}

void PushCurveControlArray(CurveBuilder* builder, const float* controls) {
    builder->Controls = controls;
    builder->SourceCurve = nullptr;
}

void PushCurveSampleArrays(CurveBuilder* builder, int32_t sampleCount, int32_t dimension, const float* transformed,
                           const float* original) {
    builder->SampleCount = sampleCount;
    builder->SampleDimension = dimension;
    builder->TransformedSamples = transformed;
    builder->OriginalSamples = original;
}

int32_t GetResultingCurveDataSize(const CurveBuilder* builder) {
    if (builder->Format < 0) {
        LogError(LogOrigin::Curve, "Invalid format specified for a sinew_curve2 - returning size of 0");
        return 0;
    }
    AggrAllocator aggr;
    void* record;
    kCurveFormats[builder->Format].AggregateData(aggr, *builder, record);
    return static_cast<int32_t>(EndAggregateSize_(aggr));
}

int32_t GetResultingCurveSize(const CurveBuilder* builder) {
    const int32_t dataSize = GetResultingCurveDataSize(builder);
    return dataSize > 0 ? kCurveObjectSize + dataSize : 0;
}

int32_t GetResultingCurveSizeOfCopy(const sinew_curve2& source) {
    CurveBuilder builder;
    BeginCurveCopyInPlace(&builder, source);
    return GetResultingCurveSize(&builder);
}

void AggregateCurve(AggrAllocator& aggr, const CurveBuilder* builder, void*& memory) {
    AggrAllocPtr(aggr, memory, GetResultingCurveSize(builder));
}

void AggregateCurveData(AggrAllocator& aggr, const CurveBuilder* builder, void*& memory) {
    AggrAllocPtr(aggr, memory, GetResultingCurveDataSize(builder));
}

sinew_curve2* EndCurveDataInPlace(CurveBuilder* builder, sinew_curve2* curve, void* memory) {
    if (!builder) return nullptr;
    const char* fault = FindFault(*builder, curve, memory);
    if (fault) {
        LogError(LogOrigin::Curve, fault);
    } else {
        WriteCurve(*builder, *curve, memory);
    }
    AbortCurveBuilder(builder);
    return fault ? nullptr : curve;
}

sinew_curve2* EndCurveInPlace(CurveBuilder* builder, void* memory) {
    if (!builder) LogError(LogOrigin::Curve, "Invalid curve_builder address - returning NULL");
    return EndCurveDataInPlace(builder, static_cast<sinew_curve2*>(memory),
                               memory ? OffsetBytes(memory, kCurveObjectSize) : nullptr);
}

sinew_curve2* EndCurve(CurveBuilder* builder) {
    if (!builder) return nullptr;
    void* memory = builder->Format < 0 ? nullptr : Allocate(GetResultingCurveSize(builder));
    sinew_curve2* curve = EndCurveInPlace(builder, memory);
    if (!curve) FreeMemoryBlock(memory);
    return curve;
}

void AbortCurveBuilder(CurveBuilder* builder) {
    if (builder && builder->Allocated) Delete(builder);
}

void FreeCurve(sinew_curve2* curve) {
    FreeMemoryBlock(curve);
}

sinew_curve2* BuildCurve(const TypeDefinition* type, int32_t degree, int32_t dimension, int32_t knotCount,
                         const float* knots, const float* controls) {
    CurveBuilder builder;
    BeginCurveInPlace(&builder, type, degree, dimension, knotCount);
    PushCurveKnotArray(&builder, knots);
    PushCurveControlArray(&builder, controls);
    return EndCurve(&builder);
}

void CurveCopyFormatHook(const TypeDefinition* type, float*, int32_t, int32_t) {
    FindFormatOrReport(type);
}

void CurveMakeStaticDaK32fC32f(sinew_curve2& curve, FloatCurveData& data, int32_t knotCount, int32_t degree,
                               int32_t dimension, const float* knots, const float* controls) {
    data = {.Header = {CurveFormat::DaK32fC32f, static_cast<uint8_t>(degree)},
            .Knots = {knotCount, const_cast<float*>(knots)},
            .Controls = {knotCount * dimension, const_cast<float*>(controls)}};
    curve.CurveData = {GetCurveFormatType(CurveFormat::DaK32fC32f), &data};
}

int32_t GetCurveDaK32fC32fSize(int32_t knotCount, int32_t dimension) {
    return static_cast<int32_t>(sizeof(FloatCurveData) + sizeof(float) * knotCount * (dimension + 1));
}

void CurveMakeDaK32fC32fInPlace(int32_t knotCount, int32_t degree, int32_t dimension, sinew_curve2& curve,
                                void* memory) {
    const CurveBuilder shape = {
        .Format = static_cast<int32_t>(CurveFormat::DaK32fC32f), .Dimension = dimension, .KnotCount = knotCount};
    auto& data = *static_cast<FloatCurveData*>(PlaceCurveData(shape, memory));
    CurveMakeStaticDaK32fC32f(curve, data, knotCount, degree, dimension, data.Knots.data(), data.Controls.data());
}

int32_t GetConvertedCurveSize(const sinew_curve2& source) {
    return kCurveObjectSize + GetCurveDaK32fC32fSize(CurveGetKnotCount(source), CurveGetDimension(source));
}

sinew_curve2* CurveConvertToDaK32fC32fInPlace(const sinew_curve2& source, void* memory, const float* identity) {
    if (!memory) return nullptr;
    auto* curve = static_cast<sinew_curve2*>(memory);
    const int32_t knotCount = CurveGetKnotCount(source);
    CurveMakeDaK32fC32fInPlace(knotCount, CurveGetDegree(source), CurveGetDimension(source), *curve, curve + 1);
    const FloatCurveData& data = *CurveGetContentsOfDaK32fC32f(*curve);
    CurveExtractKnotValues(source, 0, knotCount, data.Knots.data(), data.Controls.data(), identity);
    return curve;
}

sinew_curve2* CurveConvertToDaK32fC32f(const sinew_curve2& source, const float* identity) {
    return CurveConvertToDaK32fC32fInPlace(source, Allocate(GetConvertedCurveSize(source)), identity);
}

}  // namespace sinew
