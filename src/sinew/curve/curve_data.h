#pragma once

/// Curves as they are stored. A curve is a B-spline with one control for each knot, in one of nineteen formats.
///
/// A format's name gives the Dimension ("a" for any, "n" for a unit quaternion), then after "I" the number of values
/// stored for each control where that is fewer, then how the Knots and the Controls are encoded. A KnotsControls array
/// holds all the knots and then all the controls.

#include <cstdint>

#include "sinew/types/type_table.h"

namespace sinew {

/// The numbers are stored in files.
enum class CurveFormat : uint8_t {
    DaKeyframes32f,
    DaK32fC32f,
    DaIdentity,
    DaConstant32f,
    D3Constant32f,
    D4Constant32f,
    DaK16uC16u,
    DaK8uC8u,
    D4nK16uC15u,
    D4nK8uC7u,
    D3K16uC16u,
    D3K8uC8u,
    D9I1K16uC16u,
    D9I3K16uC16u,
    D9I1K8uC8u,
    D9I3K8uC8u,
    D3I1K32fC32f,
    D3I1K16uC16u,
    D3I1K8uC8u,
};

inline constexpr int32_t kCurveFormatCount = static_cast<int32_t>(CurveFormat::D3I1K8uC8u) + 1;

/// Refers to one of the records below and does not own it.
struct sinew_curve2 {
    Variant CurveData;
};

struct CurveDataHeader {
    CurveFormat Format;
    uint8_t Degree;
};

/// One control for each frame, and no knots.
struct KeyframeCurveData {
    CurveDataHeader Header;
    int16_t Dimension;
    Array<float> Controls;
};

/// DaK32fC32f, the plain form that every other converts to.
struct FloatCurveData {
    CurveDataHeader Header;
    int16_t Padding;
    Array<float> Knots;
    Array<float> Controls;
};

struct IdentityCurveData {
    CurveDataHeader Header;
    int16_t Dimension;
};

struct ConstantCurveData {
    CurveDataHeader Header;
    int16_t Padding;
    Array<float> Controls;
};

template <int Dimension>
struct FixedConstantCurveData {
    CurveDataHeader Header;
    int16_t Padding;
    float Controls[Dimension];
};

template <class Stored>
struct QuantizedCurveData {
    CurveDataHeader Header;
    uint16_t OneOverKnotScaleTrunc;    // The upper half of a float: stored knot units per second.
    Array<float> ControlScaleOffsets;  // Every component's scale, then every offset.
    Array<Stored> KnotsControls;
};

template <class Stored>
struct QuaternionCurveData {
    CurveDataHeader Header;
    uint16_t ScaleOffsetTableEntries;  // Four bits for each component, x lowest.
    float OneOverKnotScale;
    Array<Stored> KnotsControls;
};

/// The D3, D3I1 and D9I3 formats. With float knots the knot scale is only padding.
template <class Stored>
struct TripleCurveData {
    CurveDataHeader Header;
    uint16_t OneOverKnotScaleTrunc;
    float ControlScales[3];
    float ControlOffsets[3];
    Array<Stored> KnotsControls;
};

/// The D9I1 formats.
template <class Stored>
struct UniformScaleCurveData {
    CurveDataHeader Header;
    uint16_t OneOverKnotScaleTrunc;
    float ControlScale;
    float ControlOffset;
    Array<Stored> KnotsControls;
};

/// What files held before there were formats. Conversion turns it into DaK32fC32f.
struct sinew_old_curve {
    int32_t Degree;
    Array<float> Knots;
    Array<float> Controls;
};

inline constexpr TypeDefinition Curve2Type[] = {member::Variant("CurveData"), member::End()};
static_assert(Describes<sinew_curve2>(Curve2Type));

inline constexpr TypeDefinition OldCurveType[] = {
    member::Int32("Degree"),
    member::Array("Knots", Real32Type),
    member::Array("Controls", Real32Type),
    member::End(),
};
static_assert(Describes<sinew_old_curve>(OldCurveType));

}  // namespace sinew
