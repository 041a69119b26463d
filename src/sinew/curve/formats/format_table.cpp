#include "sinew/curve/formats/format_table.h"

#include <algorithm>
#include <cstring>

#include "sinew/core/aggr_allocator.h"
#include "sinew/curve/bspline.h"
#include "sinew/curve/curve_types.h"
#include "sinew/curve/formats/float_codecs.h"
#include "sinew/curve/formats/quaternion_codec.h"
#include "sinew/curve/formats/range_codecs.h"
#include "sinew/curve/formats/sse_quaternion_interior.h"

namespace sinew {
namespace {

/// Calls visit(member) for each array that a record refers to, in the order in which they follow it in memory.
template <class Record, class Visitor>
void ForEachArrayMember(Visitor visit) {
    if constexpr (requires(Record & r) { r.Knots.Count; }) visit(&Record::Knots);
    if constexpr (requires(Record & r) { r.Controls.Count; }) visit(&Record::Controls);
    if constexpr (requires(Record & r) { r.ControlScaleOffsets.Count; }) visit(&Record::ControlScaleOffsets);
    if constexpr (requires(Record & r) { r.KnotsControls.Count; }) visit(&Record::KnotsControls);
}

template <class Record, class Visitor>
void ForEachArray(Record& data, Visitor visit) {
    ForEachArrayMember<std::remove_const_t<Record>>([&](auto member) { visit(data.*member); });
}

template <class Codec>
struct IsQuaternionCodec : std::false_type {};
template <class S>
struct IsQuaternionCodec<QuaternionCodec<S>> : std::true_type {
    using Stored = S;
};

/// Gives a codec the untyped signatures of the table, and adds what is the same for every format.
template <class Codec>
struct Row {
    using Record = typename Codec::Record;

    static const Record& As(const void* data) { return *static_cast<const Record*>(data); }
    static Record& As(void* data) { return *static_cast<Record*>(data); }

    static int32_t Dimension(const void* data) { return Codec::Dimension(As(data)); }
    static int32_t KnotCount(const void* data) { return Codec::KnotCount(As(data)); }
    static int32_t FindKnot(const void* data, float t) { return Codec::FindKnot(As(data), t); }

    static bool CountsAreSound(const void* data) {
        bool sound = true;
        ForEachArray(As(data),
                     [&](const auto& array) { sound &= array.Count == 0 || (array.Count > 0 && array.Items); });
        if constexpr (requires { Codec::KnotScale(As(data)); }) {
            const float scale = Codec::KnotScale(As(data));
            sound &= std::isnormal(scale) && scale > 0;
        }
        return sound;
    }

    static void Extract(const void* data, int32_t first, int32_t count, float* knots, float* controls,
                        const float* identity) {
        if (knots) Codec::DecodeKnots(As(data), first, count, knots);
        if (controls) Codec::DecodeControls(As(data), first, count, controls, identity);
    }

    template <int Degree>
    static bool SampleInteriorOfDegree(const Record& data, float t, bool normalize, float* result) {
        // The last knot counts as an end as well, because looping replaces it. The hints never change the answer.
        int32_t knot;
        if constexpr (requires { Codec::FindKnotFromHint(data, t); }) {
            knot = Codec::FindKnotFromHint(data, t);
        } else {
            knot = Codec::FindKnot(data, t);
        }
        const int32_t first = knot - Degree;
        if (first < 0 || first + 2 * Degree >= Codec::KnotCount(data)) return false;

        constexpr int32_t kDimension = Codec::kDimension;
        float knots[2 * Degree], controls[(Degree + 1) * kDimension];
        Codec::DecodeKnots(data, first, 2 * Degree, knots);
        Codec::DecodeControls(data, first, Degree + 1, controls, nullptr);
        BlendControls<Degree>(kDimension, knots + Degree, controls + Degree * kDimension, t, result);
        if (normalize) NormalizeBSplineSample(Degree, kDimension, result);
        return true;
    }

    static bool SampleInteriorPlain([[maybe_unused]] const void* data, [[maybe_unused]] float t,
                                    [[maybe_unused]] bool normalize, [[maybe_unused]] float* result) {
        if constexpr (requires { Codec::kStoredPerControl; }) {
            switch (As(data).Header.Degree) {
            case 1: return SampleInteriorOfDegree<1>(As(data), t, normalize, result);
            case 2: return SampleInteriorOfDegree<2>(As(data), t, normalize, result);
            case 3: return SampleInteriorOfDegree<3>(As(data), t, normalize, result);
            }
        }
        return false;
    }

    static bool SampleInterior(const void* data, float t, bool normalize, float* result) {
#ifdef __SSE2__
        if constexpr (IsQuaternionCodec<Codec>::value) {
            using Fast = SSEQuaternionInterior<typename IsQuaternionCodec<Codec>::Stored>;
            switch (As(data).Header.Degree) {
            case 1: return Fast::template Sample<1>(As(data), t, normalize, result);
            case 2: return Fast::template Sample<2>(As(data), t, normalize, result);
            case 3: return Fast::template Sample<3>(As(data), t, normalize, result);
            }
            return false;
        }
#endif
        return SampleInteriorPlain(data, t, normalize, result);
    }

    static int32_t FindCloseKnot(const void* data, float t, int32_t /*hint*/) {
        return FindKnot(data, t);
    }

    static void AggregateData(AggrAllocator& aggr, const CurveBuilder& builder, void*& record) {
        const Record shape = builder.SourceCurve ? As(builder.SourceCurve->CurveData.Object.Get())
                                                 : Codec::Shape(builder.KnotCount, builder.Dimension);
        const AggrHandle<Record> owner{AggrAllocPtr(aggr, record, sizeof(Record)).Offset};
        ForEachArrayMember<Record>(
            [&](auto member) { AggrAllocOffsetArrayPtr(aggr, owner, member, (shape.*member).Count); });
    }

    static void CopyData(void* destination, const void* source) {
        Record copy = As(source);
        copy.Header = As(destination).Header;
        ForEachArrayMember<Record>([&](auto member) {
            const auto& from = As(source).*member;
            auto& to = As(destination).*member;
            std::copy_n(from.begin(), std::min(from.Count, to.Count), to.begin());
            copy.*member = to;
        });
        As(destination) = copy;
    }

    static void Store(void* data, int32_t knotCount, int32_t dimension, const float* knots, const float* controls) {
        Codec::Store(As(data), knotCount, dimension, knots, controls);
    }

    static void Remap(void* data, const float* scales, const float* offsets, const int32_t* swizzle) {
        Codec::Remap(As(data), {scales, offsets, swizzle});
    }
};

template <CurveFormat Format, class Codec>
constexpr CurveFormatOps MakeRow() {
    static_assert(Describes<typename Codec::Record>(GetCurveFormatType(Format)));
    using R = Row<Codec>;
    return {Codec::kDimension, R::Dimension, R::KnotCount,      R::CountsAreSound,      R::FindKnot,
            R::FindCloseKnot,  R::Extract,   R::SampleInterior, R::SampleInteriorPlain, R::Store,
            R::AggregateData,  R::CopyData,  R::Remap};
}

using enum CurveFormat;

}  // namespace

constinit const CurveFormatOps kCurveFormats[kCurveFormatCount] = {
    MakeRow<DaKeyframes32f, KeyframeCodec>(),
    MakeRow<DaK32fC32f, FloatCodec>(),
    MakeRow<DaIdentity, IdentityCodec>(),
    MakeRow<DaConstant32f, ConstantCodec<ConstantCurveData, 0>>(),
    MakeRow<D3Constant32f, ConstantCodec<FixedConstantCurveData<3>, 3>>(),
    MakeRow<D4Constant32f, ConstantCodec<FixedConstantCurveData<4>, 4>>(),
    MakeRow<DaK16uC16u, AnyRangeCodec<uint16_t>>(),
    MakeRow<DaK8uC8u, AnyRangeCodec<uint8_t>>(),
    MakeRow<D4nK16uC15u, QuaternionCodec<uint16_t>>(),
    MakeRow<D4nK8uC7u, QuaternionCodec<uint8_t>>(),
    MakeRow<D3K16uC16u, TripleCodec<uint16_t, 3>>(),
    MakeRow<D3K8uC8u, TripleCodec<uint8_t, 3>>(),
    MakeRow<D9I1K16uC16u, UniformScaleCodec<uint16_t>>(),
    MakeRow<D9I3K16uC16u, TripleCodec<uint16_t, 9>>(),
    MakeRow<D9I1K8uC8u, UniformScaleCodec<uint8_t>>(),
    MakeRow<D9I3K8uC8u, TripleCodec<uint8_t, 9>>(),
    MakeRow<D3I1K32fC32f, LineCodec<float>>(),
    MakeRow<D3I1K16uC16u, LineCodec<uint16_t>>(),
    MakeRow<D3I1K8uC8u, LineCodec<uint8_t>>(),
};

}  // namespace sinew
