#pragma once

/// One view of the five kinds of member that point at typed objects, for code that follows all of them alike.

#include <cstddef>

#include "sinew/types/data_type.h"

namespace sinew {

constexpr bool IsVariant(MemberType type) {
    return type == MemberType::VariantReferenceMember || type == MemberType::ReferenceToVariantArrayMember;
}

constexpr bool IsCounted(MemberType type) {
    return type == MemberType::ReferenceToArrayMember || type == MemberType::ArrayOfReferencesMember ||
           type == MemberType::ReferenceToVariantArrayMember;
}

/// The kinds whose member record names the type of what they hold.
constexpr bool HasReferenceType(MemberType type) {
    return type >= MemberType::InlineMember && type <= MemberType::ArrayOfReferencesMember;
}

constexpr bool IsPointerMember(MemberType type) {
    return type == MemberType::ReferenceMember || type == MemberType::StringMember ||
           type == MemberType::EmptyReferenceMember || IsVariant(type) || IsCounted(type);
}

// Every such member is a type (variants only), then a count (arrays only), then the pointer to the data.

constexpr size_t CountFieldOffset(MemberType type, size_t pointerSize = sizeof(void*)) {
    return IsVariant(type) ? pointerSize : 0;
}

constexpr size_t DataFieldOffset(MemberType type, size_t pointerSize = sizeof(void*)) {
    return CountFieldOffset(type, pointerSize) + (IsCounted(type) ? sizeof(int32_t) : 0);
}

struct PointerTarget {
    const TypeDefinition* type;
    int32_t count;  // A single reference counts one, or none when it is null.
    void* address;  // For an array of references, of the slots.
};

/// An empty reference has no target, whatever it holds.
inline PointerTarget ReadPointerMember(const TypeDefinition& member, const void* field) {
    if (member.Type == MemberType::EmptyReferenceMember) return {};
    PointerTarget target;
    target.type = IsVariant(member.Type) ? LoadUnaligned<const TypeDefinition*>(field) : member.ReferenceType.Get();
    target.address = LoadUnaligned<void*>(OffsetBytes(field, DataFieldOffset(member.Type)));
    target.count = IsCounted(member.Type) ? LoadUnaligned<int32_t>(OffsetBytes(field, CountFieldOffset(member.Type)))
                                          : target.address != nullptr;
    return target;
}

/// Calls visit(member, field) for every pointer and string member of consecutive objects, entering inline members.
/// Gives the address after the last object.
template <class Byte, class Visit>
Byte* ForEachPointerMember(const TypeDefinition* type, Byte* at, int32_t count, const Visit& visit) {
    for (int32_t i = 0; i < count; ++i) {
        for (const TypeDefinition& member : Members(type)) {
            if (member.Type == MemberType::InlineMember) {
                at = ForEachPointerMember(member.ReferenceType.Get(), at, 1, visit);
                continue;
            }
            if (IsPointerMember(member.Type)) visit(member, at);
            at += GetMemberTypeSize(member);
        }
    }
    return at;
}

}  // namespace sinew
