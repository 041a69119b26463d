#pragma once

/// A spline solver takes all the room that its largest fit needs in one block when it is made, so that running out of
/// memory refuses the solver rather than ending the program in the middle of a fit, and a fit allocates nothing of its
/// own. The block is handed out in turn to the solver's buffers and never given back; a buffer that outgrows its share
/// moves to the library's heap.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "sinew/core/memory.h"

namespace sinew {

class SolverMemory {
public:
    [[nodiscard]] bool Reserve(size_t bytes) {
        block.reset(static_cast<std::byte*>(Allocate(bytes)));
        next = block.get();
        end = next ? next + bytes : nullptr;
        return next != nullptr;
    }

    /// Null when what is left cannot hold it.
    void* Take(size_t bytes, size_t alignment) {
        if (!next) return nullptr;
        const uintptr_t start = (reinterpret_cast<uintptr_t>(next) + alignment - 1) / alignment * alignment;
        if (start + bytes > reinterpret_cast<uintptr_t>(end)) return nullptr;
        next = reinterpret_cast<std::byte*>(start + bytes);
        return reinterpret_cast<void*>(start);
    }

    bool Holds(const void* memory) const { return memory >= block.get() && memory < end; }

private:
    Owned<std::byte[]> block;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
};

/// Serves a standard container from a solver's block, or from the library's heap without one or beyond it.
template <class T>
struct SolverAllocator {
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    SolverAllocator() = default;
    explicit SolverAllocator(SolverMemory* from) : memory(from) {}
    template <class U>
    SolverAllocator(const SolverAllocator<U>& other) : memory(other.memory) {}

    T* allocate(size_t count) {
        if (void* taken = memory ? memory->Take(count * sizeof(T), alignof(T)) : nullptr) return static_cast<T*>(taken);
        return LibraryAllocator<T>().allocate(count);
    }
    void deallocate(T* items, size_t count) {
        if (!memory || !memory->Holds(items)) LibraryAllocator<T>().deallocate(items, count);
    }

    friend bool operator==(const SolverAllocator& a, const SolverAllocator& b) { return a.memory == b.memory; }

    SolverMemory* memory = nullptr;
};

template <class T>
using SolverVector = std::vector<T, SolverAllocator<T>>;

/// Empties `buffer` and gives it room for `count` items in `memory`.
template <class T>
void ReserveIn(SolverMemory& memory, SolverVector<T>& buffer, size_t count) {
    buffer = SolverVector<T>(SolverAllocator<T>(&memory));
    buffer.reserve(count);
}

/// What ReserveIn takes of a block for `count` items at the most.
template <class T>
constexpr size_t RoomFor(size_t count) {
    return count * sizeof(T) + alignof(T);
}

}  // namespace sinew
