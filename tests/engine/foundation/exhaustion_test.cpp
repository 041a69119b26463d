#include <vector>

#include <gtest/gtest.h>

#include "engine/foundation/log.h"
#include "engine/foundation/worker_thread.h"
#include "support/address_space.h"

namespace orvandel {
namespace {

constexpr std::size_t kHeadroom = std::size_t{4} << 20;

class ExhaustionDeathTest : public testing::Test {
protected:
    void SetUp() override { SetFatalErrorBoxEnabled(false); }
};

TEST_F(ExhaustionDeathTest, AGrowingContainerSaysOutOfMemoryAndExitsWithOne) {
    const auto grow = [] {
        platform::InstallOutOfMemoryHandler();
        testing_support::LimitAddressSpace(kHeadroom);
        std::vector<std::vector<char>> blocks;
        for (;;) blocks.emplace_back(std::size_t{1} << 20, 'x');
    };
    EXPECT_EXIT(grow(), testing::ExitedWithCode(1), "^out of memory\n$");
}

TEST_F(ExhaustionDeathTest, AWorkerWithoutRoomForItsStackIsAFatalError) {
    const auto start = [] {
        testing_support::LimitAddressSpace(std::size_t{1} << 20);
        WorkerThread worker(0, "Loader");
    };
    EXPECT_EXIT(start(), testing::ExitedWithCode(kFatalErrorExitCode), "^Couldn't start the thread \"Loader\": ");
}

}  // namespace
}  // namespace orvandel
