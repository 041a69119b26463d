#pragma once

/// A contiguous array of plain items on the library's callbacks, for the mesh builder, whose sizes are its caller's.
/// Unlike a standard container it can run out of memory without ending the program: a call that cannot get the room
/// returns false and leaves the array as it was.

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

#include "sinew/core/memory.h"

namespace sinew {

template <class T>
class GrowingArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    GrowingArray() = default;
    ~GrowingArray() { FreeMemoryBlock(items); }
    GrowingArray(const GrowingArray&) = delete;
    GrowingArray& operator=(const GrowingArray&) = delete;

    /// Room for `wanted` items in all.
    [[nodiscard]] bool Reserve(size_t wanted) {
        if (wanted <= capacity) return true;
        T* grown = AllocateArray<T>(wanted);
        if (!grown) return false;
        if (count > 0) std::memcpy(grown, items, count * sizeof(T));
        FreeMemoryBlock(std::exchange(items, grown));
        capacity = wanted;
        return true;
    }

    /// Room for `extra` more items, doubling so that pushing one at a time stays linear.
    [[nodiscard]] bool MakeRoom(size_t extra) {
        return count + extra <= capacity || Reserve(std::max(count + extra, 2 * capacity));
    }

    [[nodiscard]] bool Resize(size_t wanted, const T& value = T{}) {
        const T copy = value;
        if (wanted > count && !MakeRoom(wanted - count)) return false;
        if (wanted > count) std::fill(items + count, items + wanted, copy);
        count = wanted;
        return true;
    }

    [[nodiscard]] bool PushBack(const T& item) { return Resize(count + 1, item); }

    [[nodiscard]] bool CopyFrom(const GrowingArray& source) {
        if (!Reserve(source.count)) return false;
        std::copy_n(source.items, source.count, items);
        count = source.count;
        return true;
    }

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T* data() { return items; }
    const T* data() const { return items; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }
    T& operator[](size_t index) { return items[index]; }
    const T& operator[](size_t index) const { return items[index]; }

private:
    T* items = nullptr;
    size_t count = 0;
    size_t capacity = 0;
};

}  // namespace sinew
