#pragma once

#include <cstdint>
#include <vector>

namespace platform {

/// Owns one OpenGL object. It is made on the main thread, but its owner may die on any thread, so the destructor only
/// queues the object and the main thread deletes it later.
class GpuObject {
public:
    enum class Kind : uint8_t { Texture, Buffer, Program, Framebuffer, Renderbuffer };

    explicit GpuObject(Kind kind) : kind(kind) {}
    GpuObject(const GpuObject&) = delete;
    GpuObject& operator=(const GpuObject&) = delete;
    ~GpuObject() { Reset(); }

    bool Exists() const { return name != 0; }

    /// The object's OpenGL name, making the object if need be. Main thread only.
    uint32_t Name() { return name != 0 ? name : Create(); }

    void Reset();

    struct Deleted {
        bool any = false;
        /// Names that a new buffer may be given, while something bound elsewhere may still read the old one.
        std::vector<uint32_t> buffers;
    };

    /// Deletes what has been queued, and says what went. Main thread only.
    static Deleted DeleteQueued();

    /// Says that the context is going and takes its objects along: whatever outlives it must not delete its name from
    /// the next context.
    static void ForgetContext();

private:
    uint32_t Create();

    Kind kind;
    uint32_t name = 0;
    uint32_t context = 0;
};

}  // namespace platform
