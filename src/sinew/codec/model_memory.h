#pragma once

#include <cstddef>
#include <vector>

#include "sinew/core/memory.h"

namespace sinew {

/// Room for the models of one decoder, taken from the library's allocator in one block before decoding starts, so
/// that memory running short is a failure that the decoder reports rather than the end of the program. Models take
/// their tables from it in order and give nothing back one by one; a `Mark` gives back what was taken after it.
class ModelMemory {
public:
    /// Every piece is rounded up to this, so that a decoder can add up its models' sizes beforehand.
    static constexpr size_t kGrain = alignof(std::max_align_t);

    static constexpr size_t RoomFor(size_t bytes) { return (bytes + kGrain - 1) & ~(kGrain - 1); }

    /// Holds nothing when the allocator refuses.
    explicit ModelMemory(size_t capacity);
    ModelMemory(const ModelMemory&) = delete;
    ModelMemory& operator=(const ModelMemory&) = delete;

    explicit operator bool() const { return block != nullptr; }

    /// Null once the room is used up, which the sizes added up beforehand rule out.
    void* Take(size_t bytes);

    /// Gives back, when it goes, whatever was taken from the memory after it was made. Null memory is allowed.
    class Mark {
    public:
        explicit Mark(ModelMemory* memory) : memory(memory), used(memory ? memory->used : 0) {}
        Mark(const Mark&) = delete;
        Mark& operator=(const Mark&) = delete;
        ~Mark() {
            if (memory) memory->used = used;
        }

    private:
        ModelMemory* memory;
        size_t used;
    };

private:
    Owned<std::byte[]> block;
    size_t capacity;
    size_t used = 0;
};

/// Puts a model's tables in model memory when it is given some, and on the library's heap otherwise, where running
/// out ends the program as every standard container of the library does.
template <class T>
struct ModelAllocator {
    using value_type = T;

    ModelAllocator() = default;
    explicit ModelAllocator(ModelMemory* memory) : memory(memory) {}
    template <class U>
    ModelAllocator(const ModelAllocator<U>& other) : memory(other.memory) {}

    T* allocate(size_t count) {
        if (!memory) return LibraryAllocator<T>().allocate(count);
        void* room = memory->Take(count * sizeof(T));
        if (!room) EndOutOfMemory();
        return static_cast<T*>(room);
    }
    void deallocate(T* items, size_t count) {
        if (!memory) LibraryAllocator<T>().deallocate(items, count);
    }

    friend bool operator==(const ModelAllocator& a, const ModelAllocator& b) { return a.memory == b.memory; }

    ModelMemory* memory = nullptr;
};

template <class T>
using ModelVector = std::vector<T, ModelAllocator<T>>;

}  // namespace sinew
