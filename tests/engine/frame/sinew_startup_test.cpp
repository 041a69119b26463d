#include <cstdint>
#include <string>

#include <gmock/gmock.h>

#include "sinew/sinew.h"
#include "support/engine_test.h"

namespace orvandel {
namespace {

class SinewStartup : public EngineTest {
protected:
    SinewStartup() {
        // As a process finds the library before any engine has started.
        sinew::SetAllocator(sinew::DefaultAllocate, sinew::DefaultDeallocate);
        sinew::SetLogCallback({});
        StartEngine();
    }
};

TEST_F(SinewStartup, TheRunnerGivesTheLibraryTheEngineHeapAtAlignmentsOfThirtyTwo) {
    sinew::sinew_allocate_callback allocate;
    sinew::sinew_deallocate_callback deallocate;
    sinew::GetAllocator(allocate, deallocate);
    EXPECT_NE(allocate, &sinew::DefaultAllocate);
    for (const size_t size : {1, 3, 40, 1000}) {
        void* block = sinew::Allocate(size, 4);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 32, 0u) << size;
        sinew::FreeMemoryBlock(block);
    }
}

TEST_F(SinewStartup, OnlyTheLibrarysErrorsAreReported) {
    sinew::LogError(sinew::LogOrigin::Mesh, "bone %d is lost", 7);
    sinew::LogWarning(sinew::LogOrigin::Mesh, "bone %d is odd", 8);
    sinew::SinewLog(sinew::LogType::Note, sinew::LogOrigin::Mesh, "bone %d is fine", 9);
    EXPECT_THAT(TakeReports(), testing::MatchesRegex("Mesh - bone 7 is lost \\[.*sinew_startup_test.cpp:[0-9]+\\]\n"));
}

// Read at any position through the engine's files; a file that the engine cannot open is the library's to report.
TEST_F(SinewStartup, TheLibraryReadsThroughTheEngineFiles) {
    WriteText("moves.snw", "0123456789");
    const sinew::OwnedReader reader(sinew::GetDefaultFileReaderOpenCallback()("moves.snw"));
    ASSERT_TRUE(reader);
    char bytes[8] = {};
    EXPECT_EQ(reader->ReadAtMost(reader.get(), 6, 8, bytes), 4);
    EXPECT_EQ(std::string(bytes, 4), "6789");
    EXPECT_EQ(reader->ReadAtMost(reader.get(), 1, 2, bytes), 2);
    EXPECT_EQ(std::string(bytes, 2), "12");

    EXPECT_EQ(sinew::ReadEntireFile("absent.snw"), nullptr);
    EXPECT_THAT(TakeReports(), testing::HasSubstr("Unable to open absent.snw for reading"));
}

}  // namespace
}  // namespace orvandel
