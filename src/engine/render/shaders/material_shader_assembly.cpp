#include "engine/render/shaders/material_shader_assembly.h"

#include <mutex>
#include <optional>
#include <thread>

#include "engine/render/shaders/shader_manager.h"

namespace orvandel {
namespace {

using Callback = MaterialShaderAssembly::Callback;

struct CallbackStack : Singleton<CallbackStack> {
    struct Entry {
        const Callback* callback;
        std::optional<std::thread::id> onlyFor;
    };

    /// Copies, the last pushed first, so that they can load textures without the lock.
    std::vector<Callback> ForThisThread() {
        std::vector<Callback> callbacks;
        const std::lock_guard lock(mutex);
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (!entry->onlyFor || entry->onlyFor == std::this_thread::get_id()) callbacks.push_back(*entry->callback);
        }
        return callbacks;
    }

    std::mutex mutex;
    std::vector<Entry> entries;
};

}  // namespace

void MaterialShaderAssembly::PushCallback(const Callback& callback, Reach reach) {
    CallbackStack& stack = CallbackStack::Instance();
    const std::lock_guard lock(stack.mutex);
    stack.entries.push_back({&callback});
    if (reach == Reach::ThisThread) stack.entries.back().onlyFor = std::this_thread::get_id();
}

void MaterialShaderAssembly::RemoveCallback(const Callback& callback) {
    CallbackStack* stack = CallbackStack::Existing();
    if (!stack) return;
    const std::lock_guard lock(stack->mutex);
    std::erase_if(stack->entries, [&](const CallbackStack::Entry& entry) { return entry.callback == &callback; });
}

bool MaterialShaderAssembly::Assemble(const Description& description, Ref<ShaderMaterial>& material,
                                      Ref<Shader>& shader) {
    for (const Callback& callback : CallbackStack::Instance().ForThisThread()) {
        if (callback(description, material, shader)) return true;
    }
    material = MakeRef<ShaderMaterial>("MissingShaderMaterial");
    shader = ShaderManager::Instance().GetShader("MissingShader");
    return false;
}

}  // namespace orvandel
