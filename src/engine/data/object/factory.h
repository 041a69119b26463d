#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/foundation/log.h"
#include "engine/foundation/singleton.h"
#include "engine/foundation/string.h"

namespace orvandel {

/// Makes objects derived from `Base` by class name. Each layer fills it from its registration function; any thread may
/// use it. An unknown name is reported here, so callers only test for null.
template <class Base>
class Factory : public Singleton<Factory<Base>> {
public:
    /// Registering a name again replaces it. `T` can be cloned unless its copy constructor is deleted.
    template <class T>
    void Register(std::string_view className) {
        Entry entry{.type = &typeid(T), .create = []() -> std::unique_ptr<Base> { return std::make_unique<T>(); }};
        if constexpr (std::is_copy_constructible_v<T>) {
            entry.clone = [](const Base& original) -> std::unique_ptr<Base> {
                return std::make_unique<T>(dynamic_cast<const T&>(original));
            };
        }
        std::lock_guard lock(mutex);
        entries[std::string(className)] = entry;
    }

    bool Has(std::string_view className) const { return Find(className).create != nullptr; }

    std::unique_ptr<Base> Create(std::string_view className) const {
        if (const Entry entry = Find(className); entry.create) return entry.create();
        DebugPrint("Factory: could not create\n\"%s\"", std::string(className).c_str());
        return nullptr;
    }

    /// Null when the object's class is not registered or cannot be copied.
    std::unique_ptr<Base> Clone(const Base& original) const {
        const Entry entry = Find(GetClassName(original));
        return entry.clone ? entry.clone(original) : nullptr;
    }

    /// Empty when the object's class is not registered.
    String GetClassName(const Base& object) const {
        std::lock_guard lock(mutex);
        for (const auto& [name, entry] : entries) {
            if (*entry.type == typeid(object)) return name;
        }
        return {};
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        std::unique_ptr<Base> (*create)() = nullptr;
        std::unique_ptr<Base> (*clone)(const Base&) = nullptr;
    };

    // A copy, so that constructors run outside the lock and may use the factory themselves.
    Entry Find(std::string_view className) const {
        std::lock_guard lock(mutex);
        const auto found = entries.find(className);
        return found == entries.end() ? Entry{} : found->second;
    }

    mutable std::mutex mutex;
    std::map<std::string, Entry, std::less<>> entries;
};

}  // namespace orvandel
