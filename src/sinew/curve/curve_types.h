#pragma once

/// The type of each curve format. Several differ in nothing but the name of their first member, so they are told apart
/// by comparing with names.

#include "sinew/curve/curve_data.h"

namespace sinew {

inline constexpr TypeDefinition CurveDataHeaderType[] = {member::UInt8("Format"), member::UInt8("Degree"),
                                                         member::End()};
static_assert(Describes<CurveDataHeader>(CurveDataHeaderType));

/// Room for the longest format. Unused records are zero, which is the end record.
struct CurveDataType {
    TypeDefinition members[6];
};

namespace curve_type {

template <class... Members>
constexpr CurveDataType Make(const char* name, Members... members) {
    return {{member::Inline(name, CurveDataHeaderType), members...}};
}

inline constexpr TypeDefinition kPadding = member::Int16("Padding");
inline constexpr TypeDefinition kDimension = member::Int16("Dimension");
inline constexpr TypeDefinition kKnotScale = member::UInt16("OneOverKnotScaleTrunc");
inline constexpr TypeDefinition kControls = member::Array("Controls", Real32Type);

constexpr CurveDataType Quantized(const char* name, const TypeDefinition* stored) {
    return Make(name, kKnotScale, member::Array("ControlScaleOffsets", Real32Type),
                member::Array("KnotsControls", stored));
}

constexpr CurveDataType Quaternion(const char* name, const TypeDefinition* stored) {
    return Make(name, member::UInt16("ScaleOffsetTableEntries"), member::Real32("OneOverKnotScale"),
                member::Array("KnotsControls", stored));
}

constexpr CurveDataType Triple(const char* name, const TypeDefinition* stored, TypeDefinition second = kKnotScale) {
    return Make(name, second, member::Real32("ControlScales", 3), member::Real32("ControlOffsets", 3),
                member::Array("KnotsControls", stored));
}

constexpr CurveDataType UniformScale(const char* name, const TypeDefinition* stored) {
    return Make(name, kKnotScale, member::Real32("ControlScale"), member::Real32("ControlOffset"),
                member::Array("KnotsControls", stored));
}

/// In the order of CurveFormat.
inline constexpr CurveDataType kTypes[kCurveFormatCount] = {
    Make("CurveDataHeader_DaKeyframes32f", kDimension, kControls),
    Make("CurveDataHeader_DaK32fC32f", kPadding, member::Array("Knots", Real32Type), kControls),
    Make("CurveDataHeader_DaIdentity", kDimension),
    Make("CurveDataHeader_DaConstant32f", kPadding, kControls),
    Make("CurveDataHeader_D3Constant32f", kPadding, member::Real32("Controls", 3)),
    Make("CurveDataHeader_D4Constant32f", kPadding, member::Real32("Controls", 4)),
    Quantized("CurveDataHeader_DaK16uC16u", UInt16Type),
    Quantized("CurveDataHeader_DaK8uC8u", UInt8Type),
    Quaternion("CurveDataHeader_D4nK16uC15u", UInt16Type),
    Quaternion("CurveDataHeader_D4nK8uC7u", UInt8Type),
    Triple("CurveDataHeader_D3K16uC16u", UInt16Type),
    Triple("CurveDataHeader_D3K8uC8u", UInt8Type),
    UniformScale("CurveDataHeader_D9I1K16uC16u", UInt16Type),
    Triple("CurveDataHeader_D9I3K16uC16u", UInt16Type),
    UniformScale("CurveDataHeader_D9I1K8uC8u", UInt8Type),
    Triple("CurveDataHeader_D9I3K8uC8u", UInt8Type),
    Triple("CurveDataHeader_D3I1K32fC32f", Real32Type, member::UInt16("Padding")),
    Triple("CurveDataHeader_D3I1K16uC16u", UInt16Type),
    Triple("CurveDataHeader_D3I1K8uC8u", UInt8Type),
};

}  // namespace curve_type

constexpr const TypeDefinition* GetCurveFormatType(CurveFormat format) {
    return curve_type::kTypes[static_cast<int32_t>(format)].members;
}

}  // namespace sinew
