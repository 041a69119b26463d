#pragma once

#include <memory>
#include <vector>

#include "baker/snw/scene.h"
#include "sinew/core/memory.h"
#include "sinew/core/ptr.h"

namespace baker {

/// Owns the Sinew records of one file until it is written. Their names point into the scene that they were made from.
class RecordStore {
public:
    template <class T>
    sinew::Array<T> Keep(std::vector<T> items) {
        const auto kept = std::make_shared<std::vector<T>>(std::move(items));
        blocks.push_back(kept);
        return {static_cast<int32_t>(kept->size()), kept->data()};
    }

    /// Zeroed.
    template <class T>
    T& New() {
        return Keep(std::vector<T>(1))[0];
    }

    /// Takes over the result of one of Sinew's builders.
    template <class T>
    T* Adopt(T* block) {
        blocks.emplace_back(block, [](void* memory) { sinew::FreeMemoryBlock(memory); });
        return block;
    }

private:
    std::vector<std::shared_ptr<void>> blocks;
};

inline std::array<float, 3> ToSinew(const Vector3& v) {
    return {v.x, v.y, v.z};
}

inline std::array<float, 4> ToSinew(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

}  // namespace baker
