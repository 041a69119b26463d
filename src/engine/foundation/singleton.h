#pragma once

#include <atomic>
#include <mutex>

#include "engine/foundation/non_copyable.h"

namespace orvandel {

/// Destroys every singleton, the youngest first. No other thread may be using them. They come back on their next
/// use, so the program can start again in the same process.
void DestroySingletons();

namespace detail {
void RegisterSingleton(void (*destroy)());
}

/// The one instance of `T`, made on first use from any thread and owned by the registry behind `DestroySingletons`.
/// Either derive from it, for `T::Instance()`, or name it: `Singleton<T>::Instance()`.
///
/// A singleton is as old as the end of its constructor, so whatever the constructor uses outlives it.
template <class T>
class Singleton : NonCopyable {
public:
    static T& Instance() {
        T* existing = Existing();
        return existing ? *existing : Create();
    }

    /// Null when there is no instance: for destructors, which should not bring one back to life.
    static T* Existing() { return instance.load(std::memory_order_acquire); }

private:
    [[gnu::noinline]] static T& Create() {
        const std::lock_guard lock(creation);
        if (!Existing()) {
            T* created = new T;
            detail::RegisterSingleton(&Destroy);
            instance.store(created, std::memory_order_release);
        }
        return *Existing();
    }

    // The instance stays reachable while it is destroyed: what it owns may call back into it.
    static void Destroy() {
        delete Existing();
        instance.store(nullptr, std::memory_order_release);
    }

    static inline std::atomic<T*> instance = nullptr;
    static inline std::mutex creation;
};

}  // namespace orvandel
