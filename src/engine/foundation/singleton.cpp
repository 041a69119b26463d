#include "engine/foundation/singleton.h"

#include <vector>

namespace orvandel {
namespace {

using Destroyer = void (*)();

struct Registry {
    std::mutex mutex;
    std::vector<Destroyer> destroyers;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

Destroyer TakeYoungest() {
    auto& [mutex, destroyers] = TheRegistry();
    const std::lock_guard lock(mutex);
    if (destroyers.empty()) return nullptr;
    const Destroyer youngest = destroyers.back();
    destroyers.pop_back();
    return youngest;
}

}  // namespace

void detail::RegisterSingleton(Destroyer destroy) {
    auto& [mutex, destroyers] = TheRegistry();
    const std::lock_guard lock(mutex);
    destroyers.push_back(destroy);
}

void DestroySingletons() {
    // One at a time, because a destructor may create another singleton.
    while (const Destroyer destroy = TakeYoungest()) destroy();
}

}  // namespace orvandel
