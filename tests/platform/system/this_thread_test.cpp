#include "platform/system/this_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>

namespace platform {
namespace {

std::size_t StackOfThisThread() {
    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    std::size_t bytes = 0;
    pthread_attr_getstacksize(&attributes, &bytes);
    pthread_attr_destroy(&attributes);
    return bytes;
}

#ifdef __SANITIZE_THREAD__
// The thread sanitizer adds room of its own to every stack that it is given.
constexpr bool kStacksGrow = true;
#else
constexpr bool kStacksGrow = false;
#endif

TEST(SizedThread, RunsItsBodyOnAStackOfTheSizeAskedFor) {
    // 8 MiB is the usual size, so a small stack shows that the size was given, and a large one that it was not capped.
    for (const std::size_t asked : {std::size_t{65536}, std::size_t{32} << 20}) {
        std::size_t seen = 0;
        SizedThread thread("Test", asked, [&] { seen = StackOfThisThread(); });
        thread.Join();
        if (kStacksGrow) {
            EXPECT_GE(seen, asked);
        } else {
            EXPECT_EQ(seen, asked);
        }
    }
}

}  // namespace
}  // namespace platform
