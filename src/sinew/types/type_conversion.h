#pragma once

/// Copies an object from one layout to another, pairing members by name and converting numbers between their
/// representations. Pointers are copied as they are; file/tree_conversion.h follows them.

#include "sinew/types/data_type.h"

namespace sinew {

/// The result is the member's record and its address in the object, or two nulls. The object may be null.
bool FindMatchingMember(const TypeDefinition* type, const void* object, const char* name, Variant& result);

/// The offset of the member of that name, with its record; -1 when there is none.
int32_t FindMemberOffset(const TypeDefinition* type, const char* name, const TypeDefinition*& member);

/// Members that the source lacks become empty.
void ConvertSingleObject(const TypeDefinition* sourceType, const void* source, const TypeDefinition* destType,
                         void* dest);

/// Members that the source lacks keep their values.
void MergeSingleObject(const TypeDefinition* sourceType, const void* source, const TypeDefinition* destType,
                       void* dest);

/// One element of a number or string member; other kinds read as zero.
int32_t ReadMemberAsInt32(MemberType type, const void* element);
float ReadMemberAsReal32(MemberType type, const void* element);

}  // namespace sinew
