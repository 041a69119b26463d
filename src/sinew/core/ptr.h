#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace sinew {

#pragma pack(push, 4)

/// A pointer as stored records hold it. Records have no padding, so a pointer may lie on any multiple of four; this
/// wrapper tells the compiler so, and otherwise behaves as a T*. It never owns what it points to.
template <class T>
class Ptr {
public:
    Ptr() = default;
    constexpr Ptr(T* target) : target(target) {}

    template <class U>
    requires std::is_convertible_v<U*, T*>
    constexpr Ptr(Ptr<U> other) : target(other.Get()) {}

    constexpr T* Get() const { return target; }
    constexpr operator T*() const { return target; }
    constexpr T* operator->() const { return target; }

private:
    T* target;
};

#pragma pack(pop)

using StringPtr = Ptr<const char>;

/// A stored count and pointer. Like a span it owns nothing, and a const array still has mutable items.
template <class T>
struct Array {
    int32_t Count;
    Ptr<T> Items;

    constexpr T& operator[](ptrdiff_t index) const { return Items.Get()[index]; }
    constexpr T* data() const { return Items; }
    constexpr size_t size() const { return static_cast<size_t>(Count); }
    constexpr bool empty() const { return Count == 0; }
    constexpr T* begin() const { return Items; }
    constexpr T* end() const { return Items.Get() + Count; }
};

/// A stored array of references.
template <class T>
using RefArray = Array<Ptr<T>>;

static_assert(sizeof(Ptr<void>) == 8 && alignof(Ptr<void>) == 4 && sizeof(Array<int>) == 12);

/// Authored types may put any member at any byte, so code that walks data by its type reads and writes through these.
template <class T>
T LoadUnaligned(const void* address) {
    T value;
    std::memcpy(&value, address, sizeof value);
    return value;
}

template <class T>
void StoreUnaligned(void* address, const T& value) {
    std::memcpy(address, &value, sizeof value);
}

inline uint8_t* OffsetBytes(void* address, ptrdiff_t bytes) {
    return static_cast<uint8_t*>(address) + bytes;
}

inline const uint8_t* OffsetBytes(const void* address, ptrdiff_t bytes) {
    return static_cast<const uint8_t*>(address) + bytes;
}

}  // namespace sinew
