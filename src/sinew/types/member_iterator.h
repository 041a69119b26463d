#pragma once

#include <cstdint>

#include "sinew/types/data_type.h"

namespace sinew {

enum class IteratorKind : int32_t { Pointers, Members, Objects };

/// Walks the members of an object, an array of objects or an array of pointers, and shows where the current item keeps
/// its count, type and pointers. It owns nothing. The fields may lie at any byte: read them through the functions
/// below, and write them with StoreUnaligned.
struct MemberIterator {
    IteratorKind Kind = IteratorKind::Members;
    const TypeDefinition* Type = nullptr;  // The current member's record, or the type of the array's elements.
    uint8_t* Object = nullptr;             // The current member, element or pointer.
    int32_t Count = 0;                     // Items left in an array.
    int32_t ObjectSize = 0;                // Of the current member or element.

    // Null where the current item has no such field.
    uint8_t* CountField = nullptr;
    uint8_t* TypeField = nullptr;
    uint8_t* ObjectField = nullptr;
    uint8_t* ArrayField = nullptr;

    // For a member without the field, these give its array width, its referenced type and null.
    int32_t MemberCount() const;
    const TypeDefinition* ReferencedType() const;
    void* ReferencedObject() const;
    void* ReferencedArray() const;
};

void InitializeMemberIterator(const TypeDefinition* type, void* object, MemberIterator& iterator);
void InitializeArrayIterator(IteratorKind kind, const TypeDefinition* type, int32_t count, void* objects,
                             MemberIterator& iterator);
bool MemberIteratorIsValid(const MemberIterator& iterator);
void AdvanceMemberIterator(MemberIterator& iterator);

// Each of these starts a child one level down, or leaves it invalid when the parent has no such level.

/// Over the members of the object that the current member holds or refers to.
void IterateOverInlineSubMembers(const MemberIterator& parent, MemberIterator& child);

/// Over the items of the current array member.
void IterateOverSubMembers(const MemberIterator& parent, MemberIterator& child);

/// Over the members of an array's current item.
void IterateOverReferencedMembers(const MemberIterator& parent, MemberIterator& child);

}  // namespace sinew
