#include "platform/system/this_thread.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <system_error>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/system/fatal.h"

namespace platform {
namespace {

void* RunBody(void* body) {
    const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(body));
    (*owned)();
    return nullptr;
}

}  // namespace

SizedThread::SizedThread(const char* name, std::size_t stackBytes, std::function<void()> body) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stackBytes != kSystemStack) {
        pthread_attr_setstacksize(&attributes, std::max(stackBytes, static_cast<std::size_t>(PTHREAD_STACK_MIN)));
    }
    auto owned = std::make_unique<std::function<void()>>(std::move(body));
    const int error = pthread_create(&handle, &attributes, RunBody, owned.get());
    pthread_attr_destroy(&attributes);
    if (error != 0) EndThreadRefused(name, std::system_error(error, std::generic_category()));
    owned.release();  // The thread deletes it.
}

void SizedThread::Join() {
    pthread_join(handle, nullptr);
}

void DescribeThisThread(const char* name, int priority) {
    prctl(PR_SET_NAME, name);

    // Only lowering is attempted: raising a priority takes privileges that a game does not have.
    if (priority < 0) {
        const id_t thread = static_cast<id_t>(gettid());
        setpriority(PRIO_PROCESS, thread, getpriority(PRIO_PROCESS, thread) - priority);
    }
}

}  // namespace platform
