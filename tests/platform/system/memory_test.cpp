#include "platform/system/memory.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace platform {
namespace {

long ResidentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(Memory, FreedPagesBetweenLiveBlocksGoBack) {
    // Blocks small enough to come from the heap, and one after them still in use, so that the freed ones lie below
    // the top of the heap, where freeing alone never gives them back.
    constexpr size_t kBlock = 64 * 1024, kBlocks = 1024;
    std::vector<void*> blocks;
    for (size_t i = 0; i < kBlocks; ++i) blocks.push_back(std::memset(std::malloc(kBlock), 1, kBlock));
    void* const above = std::memset(std::malloc(kBlock), 1, kBlock);
    for (void* block : blocks) std::free(block);

    const long before = ResidentBytes();
    ReturnFreeMemory();
    const long released = before - ResidentBytes();
    std::free(above);
    EXPECT_GT(released, static_cast<long>(kBlock * kBlocks * 3 / 4));
}

}  // namespace
}  // namespace platform
