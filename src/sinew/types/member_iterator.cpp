#include "sinew/types/member_iterator.h"

#include <cstddef>

#include "sinew/core/log.h"

namespace sinew {
namespace {

using enum MemberType;

void LoadCurrent(MemberIterator& it) {
    it.CountField = it.TypeField = it.ObjectField = it.ArrayField = nullptr;
    if (!MemberIteratorIsValid(it)) return;
    if (it.Kind == IteratorKind::Pointers) it.ObjectField = it.Object;
    if (it.Kind != IteratorKind::Members) return;

    it.ObjectSize = GetMemberTypeSize(*it.Type);
    switch (it.Type->Type) {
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

void RefuseToDescend(const MemberIterator& parent, MemberIterator& child) {
    LogError(LogOrigin::DataType, "Illegal iterator type (%d) in IterateOverSubMembers", parent.Kind);
    child = {};
}

}  // namespace

int32_t MemberIterator::MemberCount() const {
    if (CountField) return LoadUnaligned<int32_t>(CountField);
    return Type && Type->ArrayWidth ? Type->ArrayWidth : 1;
}

const TypeDefinition* MemberIterator::ReferencedType() const {
    if (TypeField) return LoadUnaligned<const TypeDefinition*>(TypeField);
    return Type ? Type->ReferenceType.Get() : nullptr;
}

void* MemberIterator::ReferencedObject() const {
    return ObjectField ? LoadUnaligned<void*>(ObjectField) : nullptr;
}

void* MemberIterator::ReferencedArray() const {
    return ArrayField ? LoadUnaligned<void*>(ArrayField) : nullptr;
}

void InitializeMemberIterator(const TypeDefinition* type, void* object, MemberIterator& iterator) {
    iterator = {IteratorKind::Members, type, static_cast<uint8_t*>(object), 1};
    LoadCurrent(iterator);
}

void InitializeArrayIterator(IteratorKind kind, const TypeDefinition* type, int32_t count, void* objects,
                             MemberIterator& iterator) {
    iterator = {kind, type, static_cast<uint8_t*>(objects), count, GetTotalObjectSize(type)};
    LoadCurrent(iterator);
}

bool MemberIteratorIsValid(const MemberIterator& iterator) {
    return iterator.Type && iterator.Type->Type != EndMember && iterator.Object && iterator.Count > 0;
}

void AdvanceMemberIterator(MemberIterator& iterator) {
    if (!MemberIteratorIsValid(iterator)) return;
    iterator.Object += iterator.Kind == IteratorKind::Pointers ? int32_t{sizeof(void*)} : iterator.ObjectSize;
    if (iterator.Kind == IteratorKind::Members) {
        ++iterator.Type;
    } else {
        --iterator.Count;
    }
    LoadCurrent(iterator);
}

void IterateOverInlineSubMembers(const MemberIterator& parent, MemberIterator& child) {
    if (parent.Kind != IteratorKind::Members) return RefuseToDescend(parent, child);
    const bool isInline = parent.Type && parent.Type->Type == InlineMember;
    InitializeMemberIterator(parent.ReferencedType(), isInline ? parent.Object : parent.ReferencedObject(), child);
}

void IterateOverSubMembers(const MemberIterator& parent, MemberIterator& child) {
    if (!parent.ArrayField) return RefuseToDescend(parent, child);
    const IteratorKind kind =
        parent.Type->Type == ArrayOfReferencesMember ? IteratorKind::Pointers : IteratorKind::Objects;
    InitializeArrayIterator(kind, parent.ReferencedType(), parent.MemberCount(), parent.ReferencedArray(), child);
}

void IterateOverReferencedMembers(const MemberIterator& parent, MemberIterator& child) {
    if (parent.Kind == IteratorKind::Members || !MemberIteratorIsValid(parent)) {
        child = {};
        return;
    }
    void* object = parent.Kind == IteratorKind::Pointers ? parent.ReferencedObject() : parent.Object;
    InitializeMemberIterator(parent.Type, object, child);
}

}  // namespace sinew
