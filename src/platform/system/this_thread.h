#pragma once

#include <cstddef>
#include <functional>

#include <pthread.h>

namespace platform {

/// A thread whose stack has the size it is given, or the system's least where that is more. One that the system
/// refuses is a fatal error naming it. It must be joined before it is destroyed.
class SizedThread {
public:
    /// The size that threads get when nothing is said.
    static constexpr std::size_t kSystemStack = 0;

    SizedThread(const char* name, std::size_t stackBytes, std::function<void()> body);
    SizedThread(const SizedThread&) = delete;
    SizedThread& operator=(const SizedThread&) = delete;

    void Join();

private:
    pthread_t handle{};
};

/// Names the calling thread for debuggers and profilers. A negative priority makes it yield to the others.
void DescribeThisThread(const char* name, int priority);

}  // namespace platform
