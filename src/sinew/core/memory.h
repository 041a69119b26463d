#pragma once

/// All of the library's memory comes from one replaceable pair of callbacks, which are told who is asking. A failed
/// allocation gives null and is reported by the callback. A block must be freed by the pair that made it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "sinew/core/log.h"

namespace sinew {

using sinew_allocate_callback = void* (*)(const char* file, int32_t line, size_t alignment, size_t size);
using sinew_deallocate_callback = void (*)(const char* file, int32_t line, void* memory);

/// No block is aligned less than this, whatever was asked for.
inline constexpr size_t kMinimumAlignment = alignof(void*);

void SetAllocator(sinew_allocate_callback allocate, sinew_deallocate_callback deallocate);
void GetAllocator(sinew_allocate_callback& allocate, sinew_deallocate_callback& deallocate);

/// The block is not cleared.
void* Allocate(size_t size, size_t alignment = kMinimumAlignment, SourceLocation where = SourceLocation::current());

/// Frees any block that the library allocated. Null is ignored.
void FreeMemoryBlock(const void* memory, SourceLocation where = SourceLocation::current());

/// Uncleared room for plain items; free it with FreeMemoryBlock.
template <class T>
T* AllocateArray(size_t count, SourceLocation where = SourceLocation::current()) {
    static_assert(std::is_trivially_destructible_v<T>);
    const size_t size = count > SIZE_MAX / sizeof(T) ? SIZE_MAX : count * sizeof(T);
    return static_cast<T*>(Allocate(size, alignof(T), where));
}

/// A value-initialised object; free it with Delete.
template <class T>
T* New(SourceLocation where = SourceLocation::current()) {
    void* memory = Allocate(sizeof(T), alignof(T), where);
    return memory ? new (memory) T() : nullptr;
}

template <class T>
void Delete(T* object, SourceLocation where = SourceLocation::current()) {
    if (!object) return;
    if constexpr (!std::is_void_v<T>) object->~T();
    FreeMemoryBlock(object, where);
}

struct LibraryDeleter {
    template <class T>
    void operator()(T* object) const {
        Delete(object);
    }
};

/// Owns what New, Allocate, AllocateArray (as Owned<T[]>) or an aggregate gave.
template <class T>
using Owned = std::unique_ptr<T, LibraryDeleter>;

/// Says "out of memory" on standard error and exits with 1, as the rest of the program does when memory runs out.
[[noreturn]] void EndOutOfMemory();

/// What a container does when the library's allocator refuses it room: inside `Fallibly` it gives up that work, and
/// anywhere else it ends the program through `EndOutOfMemory`.
[[noreturn]] void EndRefusedGrowth();

/// Runs `work`, in which a standard container on the library's callbacks that is refused room gives up the work instead
/// of ending the program; false when one did. A refused push or reserve leaves its container as it was, so whatever the
/// work filled in before stays whole, and the refusal never leaves the call.
template <class Work>
[[nodiscard]] bool Fallibly(Work&& work);

/// Puts a standard container on the library's callbacks. Containers cannot report failure, so running out of memory
/// ends the program through `EndOutOfMemory`, after the allocator's own report, unless the growth runs inside
/// `Fallibly`: that is how a refusal that an operation reports is made.
template <class T>
struct LibraryAllocator {
    using value_type = T;

    LibraryAllocator() = default;
    template <class U>
    constexpr LibraryAllocator(const LibraryAllocator<U>&) {}

    T* allocate(size_t count) {
        void* memory = Allocate(count > SIZE_MAX / sizeof(T) ? SIZE_MAX : count * sizeof(T), alignof(T));
        if (!memory) EndRefusedGrowth();
        return static_cast<T*>(memory);
    }
    void deallocate(T* items, size_t) { FreeMemoryBlock(items); }

    friend bool operator==(LibraryAllocator, LibraryAllocator) { return true; }
};

namespace detail {

/// How many `Fallibly` calls this thread is inside.
inline thread_local int fallibleDepth = 0;

}  // namespace detail

template <class Work>
bool Fallibly(Work&& work) {
    struct Depth {
        Depth() { ++detail::fallibleDepth; }
        ~Depth() { --detail::fallibleDepth; }
    } depth;
    try {
        std::forward<Work>(work)();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

template <class T>
using Vector = std::vector<T, LibraryAllocator<T>>;

template <class Key, class Value, class Less = std::less<Key>>
using Map = std::map<Key, Value, Less, LibraryAllocator<std::pair<const Key, Value>>>;

}  // namespace sinew
