#pragma once

#include <any>
#include <type_traits>
#include <utility>

#include "engine/foundation/string.h"

namespace orvandel {

/// The data of a message: nothing, a copy of a value, or a borrowed pointer, which it never deletes. What went in
/// comes out only as exactly that type; asking for another gives null or the fallback. Any text goes in as a `String`.
class Variant {
public:
    Variant() = default;

    template <class T>
    requires(!std::is_same_v<T, Variant>) explicit Variant(T value) {
        if constexpr (std::is_convertible_v<T, std::string_view>) {
            held = String(std::move(value));
        } else {
            held = std::move(value);
        }
    }

    bool IsEmpty() const { return !held.has_value(); }

    template <class T>
    const T* Get() const {
        return std::any_cast<T>(&held);
    }

    template <class T>
    T GetOr(T fallback) const {
        const T* value = Get<T>();
        return value ? *value : fallback;
    }

    /// The `T*` that was put in. A pointer to const also accepts one that went in without const.
    template <class T>
    T* GetPointer() const {
        return GetOr<T*>(GetOr<std::remove_const_t<T>*>(nullptr));
    }

private:
    std::any held;
};

}  // namespace orvandel
