#pragma once

#include <cstdint>

#include "sinew/types/data_type.h"

namespace sinew {

enum class IteratorKind : int32_t { Pointers, Members, Objects };

/// The member type that an iterator shows before it has read its first record.
inline constexpr MemberType kMemberTypeNotYetRead = MemberType{23};

/// Walks the members of an object, an array of objects or an array of pointers, and shows where the current item keeps
/// its count, type and pointers. It owns nothing. The fields may lie at any byte: read them through the functions
/// below, and write them with StoreUnaligned.
struct MemberIterator {
    sinew::IteratorKind IteratorKind = IteratorKind::Members;
    const TypeDefinition* Type = nullptr;  // The current member's record, or the type of the array's elements.
    uint8_t* Object = nullptr;             // The current member, element or pointer.
    int32_t Count = 0;                     // Items left in an array.
    sinew::MemberType MemberType = kMemberTypeNotYetRead;  // Of the current member, or of the elements' first one.
    int32_t ObjectSize = 0;                                // Of the current member or element.

    // Where the current item has no such field, these point at the iterator's own: a count of the member's array
    // width, the member's referenced type and a null object. An item without an array has no array field.
    uint8_t* CountField = Own(defaultCount);
    uint8_t* TypeField = Own(defaultType);
    uint8_t* ObjectField = Own(defaultObject);
    uint8_t* ArrayField = nullptr;

    MemberIterator() = default;
    MemberIterator(const MemberIterator& other) { *this = other; }
    /// A copy's fields point at its own defaults, never at the original's.
    MemberIterator& operator=(const MemberIterator& other);

    int32_t MemberCount() const { return LoadUnaligned<int32_t>(CountField); }
    const TypeDefinition* ReferencedType() const { return LoadUnaligned<const TypeDefinition*>(TypeField); }
    void* ReferencedObject() const { return LoadUnaligned<void*>(ObjectField); }
    void* ReferencedArray() const { return ArrayField ? LoadUnaligned<void*>(ArrayField) : nullptr; }

    /// Points every field at the defaults, which the current member, if any, gives.
    void ShowDefaults();

private:
    template <typename T>
    static uint8_t* Own(T& field) {
        return reinterpret_cast<uint8_t*>(&field);
    }

    int32_t defaultCount = 1;
    const TypeDefinition* defaultType = nullptr;
    void* defaultObject = nullptr;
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
