#pragma once

#include <cstddef>
#include <cstdio>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace testing_support {

/// Leaves the calling process `headroom` bytes of address space beyond what it maps now. Meant for the child of a
/// death test, which nothing else shares.
inline void LimitAddressSpace(std::size_t headroom) {
    std::size_t pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    ASSERT_GT(pages, 0u);
    const rlim_t limit = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + headroom;
    const rlimit wanted{limit, limit};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &wanted), 0);
}

}  // namespace testing_support
