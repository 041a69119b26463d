#include "sinew/types/data_type.h"

#include <cstring>

#include "sinew/core/byte_order.h"
#include "sinew/core/log.h"
#include "sinew/core/strings.h"
#include "sinew/math/transform.h"

namespace sinew {

using enum MemberType;

int32_t GetMemberCount(const TypeDefinition* type) {
    int32_t count = 0;
    for ([[maybe_unused]] const TypeDefinition& member : Members(type)) ++count;
    return count;
}

int32_t GetMemberArrayWidth(const TypeDefinition& member) {
    // A reference or an inline object is one whatever the record says; other kinds, the end and the removed kind
    // among them, take the width as it stands.
    const MemberType kind = member.Type;
    const bool isOne =
        (kind >= InlineMember && kind <= StringMember && kind != RemovedMember) || kind == EmptyReferenceMember;
    if (!isOne) return member.ArrayWidth ? member.ArrayWidth : 1;
    Require(member.ArrayWidth == 0, LogOrigin::DataType, "Member.ArrayWidth == 0");
    return 1;
}

int32_t GetMemberUnitSize(const TypeDefinition& member) {
    return member.Type == InlineMember ? GetTotalObjectSize(member.ReferenceType)
                                       : GetMemberTypeInfo(member.Type).Size64;
}

int32_t GetMemberTypeSize(const TypeDefinition& member) {
    return GetMemberUnitSize(member) * (member.Type == InlineMember ? 1 : GetMemberArrayWidth(member));
}

int32_t GetMemberTypeSizeForPointerSize(MemberType type, int32_t pointerBits) {
    if (!Require(type != InlineMember, LogOrigin::DataType, "Type != InlineMember")) return 0;
    const MemberTypeInfo& info = GetMemberTypeInfo(type);
    return pointerBits == 32 ? info.Size32 : pointerBits == 64 ? info.Size64 : 0;
}

int32_t GetTotalObjectSize(const TypeDefinition* type) {
    int32_t size = 0;
    for (const TypeDefinition& member : Members(type)) size += GetMemberTypeSize(member);
    return size;
}

int32_t GetTotalTypeSize(const TypeDefinition* type) {
    return (GetMemberCount(type) + 1) * static_cast<int32_t>(sizeof(TypeDefinition));
}

void GetMemberTypeDeclaration(const TypeDefinition& member, char*& cursor, int32_t& remaining) {
    const char* declaration = GetMemberDeclaredTypeName(member.Type);
    if (member.Type == ReferenceMember) declaration = "struct *";
    if (member.Type == InlineMember) declaration = member.Name;
    CopyStringToCursor(declaration, cursor, remaining);
}

bool MemberHasPointers(const TypeDefinition& member) {
    switch (member.Type) {
    case InlineMember: return TypeHasPointers(member.ReferenceType);
    case ReferenceMember:
    case ReferenceToArrayMember:
    case ArrayOfReferencesMember: return member.ReferenceType != nullptr;
    case VariantReferenceMember:
    case ReferenceToVariantArrayMember:
    case StringMember: return true;
    default: return false;
    }
}

bool TypeHasPointers(const TypeDefinition* type) {
    for (const TypeDefinition& member : Members(type)) {
        if (MemberHasPointers(member)) return true;
    }
    return false;
}

uint32_t GetMemberMarshalling(const TypeDefinition& member) {
    return member.Type == InlineMember ? GetTypeMarshalling(member.ReferenceType)
                                       : GetMemberTypeInfo(member.Type).Marshalling;
}

uint32_t GetTypeMarshalling(const TypeDefinition* type) {
    uint32_t marshalling = 0;
    for (const TypeDefinition& member : Members(type)) marshalling |= GetMemberMarshalling(member);
    return marshalling;
}

int32_t MakeEmptyDataTypeMember(const TypeDefinition& member, void* destination) {
    if (member.Type == InlineMember) return MakeEmptyDataTypeObject(member.ReferenceType, destination);

    const int32_t size = GetMemberTypeSize(member);
    if (member.Type == TransformMember) {
        for (int32_t offset = 0; offset < size; offset += sizeof(sinew_transform)) {
            StoreUnaligned(OffsetBytes(destination, offset), kIdentityTransform);
        }
    } else if (size > 0) {
        std::memset(destination, 0, static_cast<size_t>(size));
    }
    return size;
}

int32_t MakeEmptyDataTypeObject(const TypeDefinition* type, void* destination) {
    int32_t size = 0;
    for (const TypeDefinition& member : Members(type))
        size += MakeEmptyDataTypeMember(member, OffsetBytes(destination, size));
    return size;
}

void ReverseTypeArray(const TypeDefinition* type, int32_t count, void* objects) {
    for (int32_t i = 0; i < count; ++i) {
        for (const TypeDefinition& member : Members(type)) {
            const int32_t size = GetMemberTypeSize(member);
            const uint32_t unit = GetMemberTypeInfo(member.Type).Marshalling;
            if (member.Type == InlineMember) ReverseTypeArray(member.ReferenceType, 1, objects);
            if (unit == sizeof(uint32_t)) Reverse32Array(static_cast<size_t>(size), objects);
            if (unit == sizeof(uint16_t)) Reverse16Array(static_cast<size_t>(size), objects);
            objects = OffsetBytes(objects, size);
        }
    }
}

}  // namespace sinew
