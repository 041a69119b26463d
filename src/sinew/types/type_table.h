#pragma once

/// Shorthand for writing the type of a record as constant data, next to the record:
///
///     inline constexpr TypeDefinition MarkerType[] = {
///         member::String("Name"),
///         member::Real32("Position", 3),
///         member::End(),
///     };
///     static_assert(Describes<sinew_marker>(MarkerType));

#include "sinew/types/data_type.h"

namespace sinew {
namespace member {

constexpr TypeDefinition Make(MemberType type, const char* name, const TypeDefinition* referenced, int32_t width) {
    return {type, name, referenced, width, {}, nullptr};
}

constexpr TypeDefinition End() {
    return Make(MemberType::EndMember, nullptr, nullptr, 0);
}

constexpr TypeDefinition Inline(const char* name, const TypeDefinition* type) {
    return Make(MemberType::InlineMember, name, type, 0);
}

constexpr TypeDefinition Reference(const char* name, const TypeDefinition* type) {
    return Make(MemberType::ReferenceMember, name, type, 0);
}

constexpr TypeDefinition Array(const char* name, const TypeDefinition* type) {
    return Make(MemberType::ReferenceToArrayMember, name, type, 0);
}

constexpr TypeDefinition RefArray(const char* name, const TypeDefinition* type) {
    return Make(MemberType::ArrayOfReferencesMember, name, type, 0);
}

constexpr TypeDefinition Variant(const char* name) {
    return Make(MemberType::VariantReferenceMember, name, nullptr, 0);
}

constexpr TypeDefinition VariantArray(const char* name) {
    return Make(MemberType::ReferenceToVariantArrayMember, name, nullptr, 0);
}

constexpr TypeDefinition String(const char* name) {
    return Make(MemberType::StringMember, name, nullptr, 0);
}

constexpr TypeDefinition EmptyReference(const char* name) {
    return Make(MemberType::EmptyReferenceMember, name, nullptr, 0);
}

/// Makes the members of one kind of value. Leave the width out for a single one.
struct ValueKind {
    MemberType type;

    constexpr TypeDefinition operator()(const char* name, int32_t width = 0) const {
        return Make(type, name, nullptr, width);
    }
};

inline constexpr ValueKind Transform{MemberType::TransformMember};
inline constexpr ValueKind Real32{MemberType::Real32Member};
inline constexpr ValueKind Real16{MemberType::Real16Member};
inline constexpr ValueKind Int8{MemberType::Int8Member};
inline constexpr ValueKind UInt8{MemberType::UInt8Member};
inline constexpr ValueKind BinormalInt8{MemberType::BinormalInt8Member};
inline constexpr ValueKind NormalUInt8{MemberType::NormalUInt8Member};
inline constexpr ValueKind Int16{MemberType::Int16Member};
inline constexpr ValueKind UInt16{MemberType::UInt16Member};
inline constexpr ValueKind BinormalInt16{MemberType::BinormalInt16Member};
inline constexpr ValueKind NormalUInt16{MemberType::NormalUInt16Member};
inline constexpr ValueKind Int32{MemberType::Int32Member};
inline constexpr ValueKind UInt32{MemberType::UInt32Member};

}  // namespace member

// The element types of arrays of plain values.
inline constexpr TypeDefinition UInt8Type[] = {member::UInt8("UInt8"), member::End()};
inline constexpr TypeDefinition Int16Type[] = {member::Int16("Int16"), member::End()};
inline constexpr TypeDefinition UInt16Type[] = {member::UInt16("UInt16"), member::End()};
inline constexpr TypeDefinition Int32Type[] = {member::Int32("Int32"), member::End()};
inline constexpr TypeDefinition UInt32Type[] = {member::UInt32("UInt32"), member::End()};
inline constexpr TypeDefinition Real32Type[] = {member::Real32("Real32"), member::End()};
inline constexpr TypeDefinition StringType[] = {member::String("String"), member::End()};
inline constexpr TypeDefinition TransformType[] = {member::Transform("Transform"), member::End()};
inline constexpr TypeDefinition TripleType[] = {member::Real32("Real32", 3), member::End()};
inline constexpr TypeDefinition QuadType[] = {member::Real32("Real32", 4), member::End()};

/// GetTotalObjectSize for the compiler.
consteval size_t ConstantObjectSize(const TypeDefinition* type) {
    size_t size = 0;
    for (; type->Type != MemberType::EndMember; ++type) {
        const size_t width = type->ArrayWidth ? type->ArrayWidth : 1;
        size += type->Type == MemberType::InlineMember ? ConstantObjectSize(type->ReferenceType)
                                                       : GetMemberTypeInfo(type->Type).Size64 * width;
    }
    return size;
}

/// True when the record is as large as its type says and can lie anywhere that a file may put it.
template <class Record>
consteval bool Describes(const TypeDefinition* type) {
    return sizeof(Record) == ConstantObjectSize(type) && alignof(Record) <= 4 && std::is_trivially_copyable_v<Record>;
}

}  // namespace sinew
