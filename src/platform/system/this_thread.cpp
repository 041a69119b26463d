#include "platform/system/this_thread.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

void DescribeThisThread(const char* name, int priority) {
    prctl(PR_SET_NAME, name);

    // Only lowering is attempted: raising a priority takes privileges that a game does not have.
    if (priority < 0) {
        const id_t thread = static_cast<id_t>(gettid());
        setpriority(PRIO_PROCESS, thread, getpriority(PRIO_PROCESS, thread) - priority);
    }
}

}  // namespace platform
