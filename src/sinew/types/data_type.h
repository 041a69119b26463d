#pragma once

/// Stored data describes itself. A type is an array of member records closed by an EndMember; its objects are the
/// members one after another, never padded. Sizes, byte swapping, comparison and conversion all walk these arrays.
/// The walkers trust a type, so one that comes from a file goes through type_validation.h first.

#include <cstdint>

#include "sinew/core/ptr.h"

namespace sinew {

enum class MemberType : int32_t {
    EndMember,
    InlineMember,
    ReferenceMember,
    ReferenceToArrayMember,
    ArrayOfReferencesMember,
    VariantReferenceMember,
    RemovedMember,  // Was the switchable member.
    ReferenceToVariantArrayMember,
    StringMember,
    TransformMember,
    Real32Member,
    Int8Member,
    UInt8Member,
    BinormalInt8Member,
    NormalUInt8Member,
    Int16Member,
    UInt16Member,
    BinormalInt16Member,
    NormalUInt16Member,
    Int32Member,
    UInt32Member,
    Real16Member,
    EmptyReferenceMember,
};

struct sinew_data_type_definition {
    MemberType Type;
    StringPtr Name;
    Ptr<const sinew_data_type_definition> ReferenceType;
    int32_t ArrayWidth;  // 0 and 1 both mean one element, yet compare unequal: write 0.
    int32_t Extra[3];
    Ptr<void> Ignored;
};

using TypeDefinition = sinew_data_type_definition;

/// An object together with its type.
struct Variant {
    Ptr<const TypeDefinition> Type;
    Ptr<void> Object;
};

struct VariantArray {
    Ptr<const TypeDefinition> Type;
    int32_t Count;
    Ptr<void> Items;
};

static_assert(sizeof(TypeDefinition) == 44 && sizeof(Variant) == 16 && sizeof(VariantArray) == 20);

struct MemberTypeInfo {
    const char* Name;
    int32_t Size32;
    int32_t Size64;
    uint32_t Marshalling;  // Bytes in the units that are swapped; 0 for pointers, which fix-ups rewrite instead.
    const char* DeclaredType;
};

inline constexpr MemberTypeInfo MemberTypeTable[] = {
    {"EndMember", 0, 0, 0, ""},
    {"InlineMember", 0, 0, 0, ""},
    {"ReferenceMember", 4, 8, 0, "void *"},
    {"ReferenceToArrayMember", 8, 12, 4, "void *"},
    {"ArrayOfReferencesMember", 8, 12, 4, "void **"},
    {"VariantReferenceMember", 8, 16, 0, "void *"},
    {"__REMOVED", 0, 0, 0, "unsupported"},
    {"ReferenceToVariantArrayMember", 12, 20, 4, "void *"},
    {"StringMember", 4, 8, 4, "char *"},
    {"TransformMember", 68, 68, 4, "sinew_transform"},
    {"Real32Member", 4, 4, 4, "sinew_real32"},
    {"Int8Member", 1, 1, 1, "sinew_int8"},
    {"UInt8Member", 1, 1, 1, "sinew_uint8"},
    {"BinormalInt8Member", 1, 1, 1, "sinew_int8"},
    {"NormalUInt8Member", 1, 1, 1, "sinew_uint8"},
    {"Int16Member", 2, 2, 2, "sinew_int16"},
    {"UInt16Member", 2, 2, 2, "sinew_uint16"},
    {"BinormalInt16Member", 2, 2, 2, "sinew_int16"},
    {"NormalUInt16Member", 2, 2, 2, "sinew_uint16"},
    {"Int32Member", 4, 4, 4, "sinew_int32"},
    {"UInt32Member", 4, 4, 4, "sinew_uint32"},
    {"Real16Member", 2, 2, 2, "sinew_real16"},
    {"EmptyReferenceMember", 4, 8, 0, "void *"},
};

inline constexpr int32_t kMemberTypeCount = sizeof(MemberTypeTable) / sizeof(MemberTypeTable[0]);

constexpr const MemberTypeInfo& GetMemberTypeInfo(MemberType type) {
    return MemberTypeTable[static_cast<int32_t>(type)];
}

constexpr const char* GetMemberTypeName(MemberType type) {
    return GetMemberTypeInfo(type).Name;
}

constexpr const char* GetMemberDeclaredTypeName(MemberType type) {
    return GetMemberTypeInfo(type).DeclaredType;
}

/// Only transforms and numbers come in fixed arrays.
constexpr bool MemberTypeHasWidth(MemberType type) {
    return type >= MemberType::TransformMember && type <= MemberType::Real16Member;
}

/// The members of a type, for a range-based loop. A null type has none.
class Members {
public:
    struct End {
        friend constexpr bool operator==(const TypeDefinition* member, End) {
            return !member || member->Type == MemberType::EndMember;
        }
    };

    constexpr explicit Members(const TypeDefinition* type) : type(type) {}
    constexpr const TypeDefinition* begin() const { return type; }
    constexpr End end() const { return {}; }

private:
    const TypeDefinition* type;
};

int32_t GetMemberCount(const TypeDefinition* type);
int32_t GetMemberArrayWidth(const TypeDefinition& member);
int32_t GetMemberUnitSize(const TypeDefinition& member);
int32_t GetMemberTypeSize(const TypeDefinition& member);

/// The pointer size is in bits; anything but 32 or 64 gives 0.
int32_t GetMemberTypeSizeForPointerSize(MemberType type, int32_t pointerBits);

/// Bytes of one object.
int32_t GetTotalObjectSize(const TypeDefinition* type);

/// Bytes of the member records themselves, the end record included.
int32_t GetTotalTypeSize(const TypeDefinition* type);

/// Appends the member's C type, as CopyStringToCursor does.
void GetMemberTypeDeclaration(const TypeDefinition& member, char*& cursor, int32_t& remaining);

bool MemberHasPointers(const TypeDefinition& member);
bool TypeHasPointers(const TypeDefinition* type);

/// The marshalling units that occur, ORed together.
uint32_t GetMemberMarshalling(const TypeDefinition& member);
uint32_t GetTypeMarshalling(const TypeDefinition* type);

constexpr bool IsMixedMarshalling(uint32_t marshalling) {
    return (marshalling & (marshalling - 1)) != 0;
}

/// Zeros, and identity transforms. Both give the bytes written.
int32_t MakeEmptyDataTypeMember(const TypeDefinition& member, void* destination);
int32_t MakeEmptyDataTypeObject(const TypeDefinition* type, void* destination);

/// Swaps consecutive objects to the other byte order.
void ReverseTypeArray(const TypeDefinition* type, int32_t count, void* objects);

/// Nonzero when the names differ.
using NameComparison = int32_t (*)(const char* a, const char* b);

bool DataTypesAreEqual(const TypeDefinition* a, const TypeDefinition* b);
bool DataTypesAreEqualWithNames(const TypeDefinition* a, const TypeDefinition* b);
bool DataTypesAreEqualWithNameCallback(const TypeDefinition* a, const TypeDefinition* b, NameComparison compare);

/// Never equal where b is, or refers to, the excluded type.
bool DataTypesAreEqualExcept(const TypeDefinition* a, const TypeDefinition* b, const TypeDefinition* excluded);

/// The first member after the prefix (perhaps the end record), or null when the type begins otherwise.
const TypeDefinition* DataTypeBeginsWith(const TypeDefinition* type, const TypeDefinition* prefix);

}  // namespace sinew
