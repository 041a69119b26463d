#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <utility>

namespace orvandel {

/// Base of objects that are shared through `Ref` and deleted with their last reference. A new object has no
/// references, and neither has a copy. Counting is safe from any thread.
class ReferenceCounted {
public:
    void AddReference() const { references.fetch_add(1, std::memory_order_relaxed); }

    /// Fails once the last reference has gone, when another thread may be about to delete the object.
    bool TryAddReference() const {
        int count = references.load(std::memory_order_relaxed);
        while (count > 0) {
            if (references.compare_exchange_weak(count, count + 1, std::memory_order_relaxed)) return true;
        }
        return false;
    }

    void ReleaseReference() const {
        if (references.fetch_sub(1, std::memory_order_acq_rel) == 1) Delete();
    }

    int GetReferenceCount() const { return references.load(std::memory_order_acquire); }

protected:
    ReferenceCounted() = default;
    ReferenceCounted(const ReferenceCounted&) {}
    ReferenceCounted& operator=(const ReferenceCounted&) { return *this; }
    virtual ~ReferenceCounted() = default;

private:
    void Delete() const;

    mutable std::atomic<int> references = 0;
};

/// One reference to a `ReferenceCounted` object, or null.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object(object) {
        if (object) object->AddReference();
    }
    Ref(const Ref& other) : Ref(other.object) {}
    Ref(Ref&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    ~Ref() {
        if (object) object->ReleaseReference();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(object, other.object);
        return *this;
    }

    /// For a cache that lists objects without owning them: null if the object is already on its way out.
    static Ref IfAlive(T* object) {
        Ref result;
        if (object && object->TryAddReference()) result.object = object;
        return result;
    }

    void Reset() { *this = nullptr; }

    T* Get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    explicit operator bool() const { return object != nullptr; }

    friend bool operator==(const Ref&, const Ref&) = default;
    friend bool operator==(const Ref& ref, const T* pointer) { return ref.object == pointer; }
    friend bool operator==(const Ref& ref, std::nullptr_t) { return !ref.object; }

private:
    T* object = nullptr;
};

template <class T, class... Arguments>
Ref<T> MakeRef(Arguments&&... arguments) {
    return Ref<T>(new T(std::forward<Arguments>(arguments)...));
}

}  // namespace orvandel
