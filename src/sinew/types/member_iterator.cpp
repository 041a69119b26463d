#include "sinew/types/member_iterator.h"

#include <cstddef>

#include "sinew/core/log.h"

namespace sinew {
namespace {

using enum MemberType;

void LoadCurrent(MemberIterator& it) {
    it.ShowDefaults();
    if (!MemberIteratorIsValid(it)) return;
    it.MemberType = it.Type->Type;
    if (it.IteratorKind == IteratorKind::Pointers) it.ObjectField = it.Object;
    if (it.IteratorKind != IteratorKind::Members) return;

    it.ObjectSize = GetMemberTypeSize(*it.Type);
    switch (it.MemberType) {
    case ReferenceMember:
    case StringMember:
    case EmptyReferenceMember: it.ObjectField = it.Object; break;
    case ReferenceToArrayMember:
    case ArrayOfReferencesMember:
        it.CountField = it.Object;
        it.ArrayField = it.Object + offsetof(Array<uint8_t>, Items);
        break;
    case VariantReferenceMember:
        it.TypeField = it.Object;
        it.ObjectField = it.Object + offsetof(Variant, Object);
        break;
    case ReferenceToVariantArrayMember:
        it.TypeField = it.Object;
        it.CountField = it.Object + offsetof(VariantArray, Count);
        it.ArrayField = it.Object + offsetof(VariantArray, Items);
        break;
    default: break;
    }
}

/// Starts an iterator whose current member is still to be read.
void Start(MemberIterator& iterator, IteratorKind kind, const TypeDefinition* type, void* objects, int32_t count,
           int32_t objectSize) {
    iterator.IteratorKind = kind;
    iterator.Type = type;
    iterator.Object = static_cast<uint8_t*>(objects);
    iterator.Count = count;
    iterator.MemberType = kMemberTypeNotYetRead;
    iterator.ObjectSize = objectSize;
    LoadCurrent(iterator);
}

void RefuseToDescend(const MemberIterator& parent, MemberIterator& child) {
    LogError(LogOrigin::DataType, "Illegal iterator type (%d) in IterateOverSubMembers", parent.IteratorKind);
    child = {};
}

}  // namespace

MemberIterator& MemberIterator::operator=(const MemberIterator& other) {
    if (this == &other) return *this;
    const auto own = [&](uint8_t* field) {
        const auto* place = reinterpret_cast<const uint8_t*>(field);
        if (place == reinterpret_cast<const uint8_t*>(&other.defaultCount)) return Own(defaultCount);
        if (place == reinterpret_cast<const uint8_t*>(&other.defaultType)) return Own(defaultType);
        if (place == reinterpret_cast<const uint8_t*>(&other.defaultObject)) return Own(defaultObject);
        return field;
    };
    IteratorKind = other.IteratorKind;
    Type = other.Type;
    Object = other.Object;
    Count = other.Count;
    MemberType = other.MemberType;
    ObjectSize = other.ObjectSize;
    defaultCount = other.defaultCount;
    defaultType = other.defaultType;
    defaultObject = other.defaultObject;
    CountField = own(other.CountField);
    TypeField = own(other.TypeField);
    ObjectField = own(other.ObjectField);
    ArrayField = own(other.ArrayField);
    return *this;
}

void MemberIterator::ShowDefaults() {
    defaultCount = Type && Type->ArrayWidth ? Type->ArrayWidth : 1;
    defaultType = Type ? Type->ReferenceType.Get() : nullptr;
    defaultObject = nullptr;
    CountField = Own(defaultCount);
    TypeField = Own(defaultType);
    ObjectField = Own(defaultObject);
    ArrayField = nullptr;
}

void InitializeMemberIterator(const TypeDefinition* type, void* object, MemberIterator& iterator) {
    Start(iterator, IteratorKind::Members, type, object, 1, 0);
}

void InitializeArrayIterator(IteratorKind kind, const TypeDefinition* type, int32_t count, void* objects,
                             MemberIterator& iterator) {
    Start(iterator, kind, type, objects, count, GetTotalObjectSize(type));
}

bool MemberIteratorIsValid(const MemberIterator& iterator) {
    // A count below zero would walk past the array.
    return iterator.Type && iterator.MemberType != EndMember && iterator.Object && iterator.Count > 0;
}

void AdvanceMemberIterator(MemberIterator& iterator) {
    if (!MemberIteratorIsValid(iterator)) return;
    iterator.Object += iterator.IteratorKind == IteratorKind::Pointers ? int32_t{sizeof(void*)} : iterator.ObjectSize;
    if (iterator.IteratorKind == IteratorKind::Members) {
        ++iterator.Type;
    } else {
        --iterator.Count;
    }
    LoadCurrent(iterator);
}

void IterateOverInlineSubMembers(const MemberIterator& parent, MemberIterator& child) {
    if (parent.IteratorKind != IteratorKind::Members) return RefuseToDescend(parent, child);
    const bool isInline = parent.MemberType == InlineMember;
    InitializeMemberIterator(parent.ReferencedType(), isInline ? parent.Object : parent.ReferencedObject(), child);
}

void IterateOverSubMembers(const MemberIterator& parent, MemberIterator& child) {
    if (!parent.ArrayField) return RefuseToDescend(parent, child);
    const IteratorKind kind =
        parent.MemberType == ArrayOfReferencesMember ? IteratorKind::Pointers : IteratorKind::Objects;
    InitializeArrayIterator(kind, parent.ReferencedType(), parent.MemberCount(), parent.ReferencedArray(), child);
}

void IterateOverReferencedMembers(const MemberIterator& parent, MemberIterator& child) {
    if (parent.IteratorKind == IteratorKind::Members || !MemberIteratorIsValid(parent)) {
        child = {};
        return;
    }
    void* object = parent.IteratorKind == IteratorKind::Pointers ? parent.ReferencedObject() : parent.Object;
    InitializeMemberIterator(parent.Type, object, child);
}

}  // namespace sinew
