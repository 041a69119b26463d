#include "platform/graphics/gpu_object.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/graphics/gl_entries.h"

namespace platform {
namespace {

struct DeletionQueue {
    std::mutex lock;
    std::vector<std::pair<GpuObject::Kind, GLuint>> objects;
    uint32_t context = 0;
};

DeletionQueue& Queue() {
    static DeletionQueue queue;
    return queue;
}

}  // namespace

uint32_t GpuObject::Create() {
    switch (kind) {
    case Kind::Texture: glGenTextures(1, &name); break;
    case Kind::Buffer: glGenBuffers(1, &name); break;
    case Kind::Program: name = glCreateProgram(); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &name); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &name); break;
    }
    context = Queue().context;
    return name;
}

void GpuObject::Reset() {
    if (name == 0) return;
    DeletionQueue& queue = Queue();
    std::scoped_lock guard(queue.lock);
    if (context == queue.context) queue.objects.emplace_back(kind, name);
    name = 0;
}

GpuObject::Deleted GpuObject::DeleteQueued() {
    DeletionQueue& queue = Queue();
    std::unique_lock guard(queue.lock);
    const auto objects = std::exchange(queue.objects, {});
    guard.unlock();

    Deleted deleted{.any = !objects.empty()};
    for (const auto& [kind, name] : objects) {
        switch (kind) {
        case Kind::Texture: glDeleteTextures(1, &name); break;
        case Kind::Buffer:
            glDeleteBuffers(1, &name);
            deleted.buffers.push_back(name);
            break;
        case Kind::Program: glDeleteProgram(name); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &name); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
        }
    }
    return deleted;
}

void GpuObject::ForgetContext() {
    DeletionQueue& queue = Queue();
    std::scoped_lock guard(queue.lock);
    queue.objects.clear();
    ++queue.context;
}

}  // namespace platform
