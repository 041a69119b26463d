#pragma once

/// Plans an object and the arrays it points to as one block, which one FreeMemoryBlock frees. The caller records each
/// piece and where its address belongs, then ends the plan by allocating it, placing it or only measuring it; the same
/// recording code serves all three, which keeps them in agreement. No constructors run.
///
///     AggrAllocator aggr;
///     sinew_skeleton* skeleton;
///     const auto owner = AggrAllocPtr(aggr, skeleton);
///     AggrAllocOffsetArrayPtr(aggr, owner, &sinew_skeleton::Bones, boneCount);
///     if (!EndAggrAlloc(aggr)) return nullptr;

#include <cstddef>
#include <cstdint>

#include "sinew/core/memory.h"
#include "sinew/core/ptr.h"

namespace sinew {

struct sinew_memory_arena;

struct AggrAllocEntry {
    static constexpr int32_t kNoCount = -1;

    bool WriteOffsetOnly = false;
    void* PointerVariable = nullptr;  // Null when the pointer to fill lies inside the block.
    size_t PointerOffset = 0;
    size_t Offset = 0;
    int32_t Count = kNoCount;
    size_t CountOffset = 0;
};

struct AggrAllocator {
    static constexpr int32_t kMaxEntries = 64;

    size_t AllocationAlignment = 4;  // Of the pieces recorded from now on; a type that needs more gets more.
    size_t BlockAlignment = 4;       // The largest that any piece has needed.
    size_t TotalSize = 0;
    int32_t EntryCount = 0;
    bool ClearToZero = false;
    bool Overflowed = false;  // Too many pieces or an impossible size: ending the plan fails.
    AggrAllocEntry Entries[kMaxEntries];
};

/// Names a recorded piece, so that further pieces can hang from its members.
template <class T>
struct AggrHandle {
    size_t Offset;

    /// The same for one element of an array piece.
    AggrHandle operator[](size_t index) const { return {Offset + index * sizeof(T)}; }

    /// The same for a member of the piece.
    template <class Member, class Owner>
    AggrHandle<Member> At(Member Owner::*member) const {
        alignas(T) static constinit char sample[sizeof(T)] = {};
        const T* object = reinterpret_cast<const T*>(sample);
        return {Offset + static_cast<size_t>(reinterpret_cast<const char*>(&(object->*member)) - sample)};
    }
};

void InitializeAggrAlloc(AggrAllocator& aggr);
void SetAggrAlignment(AggrAllocator& aggr, int32_t alignment);
void SetAggrClearToZero(AggrAllocator& aggr);

/// The untyped form of every recording operation. Gives the piece's offset.
size_t RecordAggrPiece(AggrAllocator& aggr, AggrAllocEntry target, size_t count, size_t unitSize, size_t alignment);

namespace detail {

template <class P>
struct Pointee;
template <class T>
struct Pointee<T*> {
    using Type = std::remove_const_t<T>;
};
template <class T>
struct Pointee<Ptr<T>> : Pointee<T*> {};

/// Pieces of void are counted in bytes and may hold anything.
template <class T>
AggrHandle<T> RecordItems(AggrAllocator& aggr, const AggrAllocEntry& target, size_t count) {
    if constexpr (std::is_void_v<T>) {
        return {RecordAggrPiece(aggr, target, count, 1, kMinimumAlignment)};
    } else {
        return {RecordAggrPiece(aggr, target, count, sizeof(T), alignof(T))};
    }
}

}  // namespace detail

template <>
struct AggrHandle<void> {
    size_t Offset;
};

/// Items whose address goes into a variable outside the block, which must live until the plan ends.
template <class T>
auto AggrAllocPtr(AggrAllocator& aggr, T*& variable, size_t count = 1) {
    variable = nullptr;
    return detail::RecordItems<std::remove_const_t<T>>(aggr, {.PointerVariable = &variable}, count);
}

/// Items whose address goes into a pointer (T* or Ptr<T>) inside the block.
template <class Pointer>
auto AggrAllocPtrAtOffset(AggrAllocator& aggr, AggrHandle<Pointer> pointer, size_t count = 1) {
    return detail::RecordItems<typename detail::Pointee<Pointer>::Type>(aggr, {.PointerOffset = pointer.Offset}, count);
}

template <class Owner, class Pointer>
auto AggrAllocOffsetPtr(AggrAllocator& aggr, AggrHandle<Owner> owner, Pointer Owner::*member, size_t count = 1) {
    return AggrAllocPtrAtOffset(aggr, owner.At(member), count);
}

/// Items whose count and address go into an Array. An empty one gets a null pointer.
template <class Owner, class T>
auto AggrAllocOffsetArrayPtr(AggrAllocator& aggr, AggrHandle<Owner> owner, Array<T> Owner::*member, int32_t count) {
    return AggrAllocOffsetArrayPtr(aggr, owner.At(member), &Array<T>::Count, &Array<T>::Items, count);
}

/// The same for a count and a pointer that are separate members.
template <class Owner, class Pointer>
auto AggrAllocOffsetArrayPtr(AggrAllocator& aggr, AggrHandle<Owner> owner, int32_t Owner::*countMember,
                             Pointer Owner::*pointerMember, int32_t count) {
    const AggrAllocEntry target = {
        .PointerOffset = owner.At(pointerMember).Offset, .Count = count, .CountOffset = owner.At(countMember).Offset};
    return detail::RecordItems<typename detail::Pointee<Pointer>::Type>(aggr, target, static_cast<size_t>(count));
}

/// The relative forms store the piece's offset from the start of the block, so that the block can be moved.
template <class T, class Owner>
auto AggrAllocRelativeOffsetPtr(AggrAllocator& aggr, AggrHandle<Owner> owner, size_t Owner::*member, size_t count = 1) {
    return detail::RecordItems<T>(aggr, {.WriteOffsetOnly = true, .PointerOffset = owner.At(member).Offset}, count);
}

template <class T, class Owner>
auto AggrAllocRelativeOffsetArrayPtr(AggrAllocator& aggr, AggrHandle<Owner> owner, int32_t Owner::*countMember,
                                     size_t Owner::*offsetMember, int32_t count) {
    const AggrAllocEntry target = {.WriteOffsetOnly = true,
                                   .PointerOffset = owner.At(offsetMember).Offset,
                                   .Count = count,
                                   .CountOffset = owner.At(countMember).Offset};
    return detail::RecordItems<T>(aggr, target, static_cast<size_t>(count));
}

/// These three give the linked block, or null with every outside variable null too.
void* EndAggrAlloc(AggrAllocator& aggr, SourceLocation where = SourceLocation::current());
void* EndAggrPlacement(AggrAllocator& aggr, void* memory);
void* EndAggrToArena(AggrAllocator& aggr, sinew_memory_arena* arena);

/// The bytes that the plan needs. Writes nothing and clears the recorder, its alignment too: it must be initialised
/// again before it records anything.
size_t EndAggregateSize_(AggrAllocator& aggr);

}  // namespace sinew
