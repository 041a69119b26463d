#include <random>
#include <set>

#include <gmock/gmock.h>

#include "sinew/core/aggr_allocator.h"
#include "sinew/core/fixed_allocator.h"
#include "sinew/core/memory_arena.h"
#include "sinew/core/memory_ops.h"
#include "sinew/core/pointer_hash.h"
#include "sinew/core/stack_allocator.h"
#include "sinew/log_capture.h"
#include "support/address_space.h"

namespace sinew {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

uintptr_t AddressOf(const void* pointer) {
    return reinterpret_cast<uintptr_t>(pointer);
}

TEST(Fill16, WritesExactlyTheCountAndGivesItsBytes) {
    for (const int32_t count : {0, 1, 4, 5}) {
        std::vector<int16_t> buffer(count + 2, 7);
        EXPECT_EQ(Fill16(-2, count, buffer.data() + 1), 2 * count);
        std::vector<int16_t> expected(count + 2, -2);
        expected.front() = expected.back() = 7;
        EXPECT_EQ(buffer, expected) << count;
    }
}

TEST(AlignN, RoundsUpPastTheRangeOfInt32AndGivesBackWhatItCannotRound) {
    const std::tuple<int64_t, int64_t, int64_t, bool> cases[] = {
        {16, 16, 16, false}, {17, 16, 32, false}, {7, 3, 9, false}, {3'000'000'001, 4, 3'000'000'004, false},
        {0, 16, 0, true},    {12, 0, 12, true}};
    for (const auto& [value, alignment, rounded, refused] : cases) {
        LogCapture log;
        EXPECT_EQ(AlignN(value, alignment), rounded) << value << ", " << alignment;
        if (refused) log.Expect("Value > 0 && Alignment > 0");
        EXPECT_THAT(log.messages, testing::IsEmpty());
    }
}

TEST(DefaultAllocator, CheckReportsLeaksNewestFirst) {
    LogCapture log;
    void* check = BeginAllocationCheck();
    const Owned<void> older(Allocate(10, 64));
    const Owned<void> newer(Allocate(20));
    EXPECT_EQ(AddressOf(older.get()) % 64, 0u);
    EXPECT_FALSE(EndAllocationCheck(check));
    EXPECT_THAT(log.messages, ElementsAre(HasSubstr("(20 bytes"), HasSubstr("(10 bytes")));
    EXPECT_TRUE(EndAllocationCheck(BeginAllocationCheck()));
}

TEST(DefaultAllocator, RefusesForeignBlocksAndImpossibleSizes) {
    LogCapture log;
    uint64_t foreign[8] = {};
    FreeMemoryBlock(&foreign[7]);
    EXPECT_EQ(AllocateArray<double>(SIZE_MAX / 4), nullptr);
    EXPECT_THAT(log.messages, ElementsAre(HasSubstr("not allocated by this"), HasSubstr("Unable to allocate")));
}

TEST(DefaultAllocatorDeathTest, AContainerThatCannotGrowIsReportedAndEndsTheProgram) {
    const auto grow = [] {
        SetLogCallback({[](LogType, LogOrigin, const char*, int32_t, const char* message, void*) {
            std::fprintf(stderr, "%s\n", message);
        }});
        testing_support::LimitAddressSpace(size_t{4} << 20);
        Vector<Vector<char>> blocks;
        for (;;) blocks.emplace_back(size_t{1} << 20, 'x');
    };
    EXPECT_EXIT(grow(), testing::ExitedWithCode(1), "Unable to allocate [0-9]+ bytes .*\nout of memory\n$");
}

TEST(AggrAllocator, LinksPiecesAndKeepsTheLargestAlignment) {
    struct Record {
        Array<float> wide;
        Array<uint8_t> none;
        Ptr<uint8_t> tail;
    };
    Record* record;
    const auto plan = [&] {
        AggrAllocator aggr;
        SetAggrClearToZero(aggr);
        const auto owner = AggrAllocPtr(aggr, record);
        SetAggrAlignment(aggr, 64);
        AggrAllocOffsetArrayPtr(aggr, owner, &Record::wide, 3);
        SetAggrAlignment(aggr, 4);
        AggrAllocOffsetArrayPtr(aggr, owner, &Record::none, 0);
        AggrAllocOffsetPtr(aggr, owner, &Record::tail, 5);
        return aggr;
    };
    LeakCheck leaks;
    AggrAllocator aggr = plan();
    EXPECT_EQ(EndAggregateSize_(aggr), 128u);
    EXPECT_EQ(aggr.AllocationAlignment, 0u);

    sinew_memory_arena* arena = NewMemoryArena();
    aggr = plan();
    ASSERT_TRUE(EndAggrToArena(aggr, arena));
    EXPECT_EQ(AddressOf(record) % 64, 0u);
    EXPECT_EQ(AddressOf(record->wide.Items), AddressOf(record) + 64);
    EXPECT_EQ(AddressOf(record->tail), AddressOf(record) + 76);
    EXPECT_THAT(std::vector(record->wide.begin(), record->wide.end()), ElementsAre(0, 0, 0));
    EXPECT_EQ(record->none.data(), nullptr);
    EXPECT_EQ(GetArenaAlignment(arena), 8);
    FreeMemoryArena(arena);

    EXPECT_EQ(EndAggrPlacement(aggr, nullptr), nullptr);
    EXPECT_EQ(record, nullptr);
}

TEST(FixedAllocator, HandsOutDisjointUnitsAndFreesEmptyBlocks) {
    LeakCheck leaks;
    LogCapture log;
    FixedAllocator pool{2};
    std::vector<void*> units;
    for (size_t i = 0; i < 130; ++i) StoreUnaligned(units.emplace_back(AllocateFixed(pool)), i);
    for (size_t i = 0; i < 130; ++i) EXPECT_EQ(*static_cast<size_t*>(units[i]), i);

    DeallocateFixed(pool, units[3]);
    DeallocateFixed(pool, units[1]);
    EXPECT_EQ(AllocateFixed(pool), units[1]);
    EXPECT_EQ(AllocateFixed(pool), units[3]);
    DeallocateFixed(pool, &pool);
    for (void* unit : units) DeallocateFixed(pool, unit);
    EXPECT_THAT(log.messages, ElementsAre(HasSubstr("was not allocated by this allocator")));
}

TEST(StackAllocator, FillsItsDirectoryPopsAndCopiesInOrder) {
    LeakCheck leaks;
    StackAllocator stack;
    ASSERT_TRUE(InitializeStack(stack, 4, 3, 7));
    int32_t index;
    while (void* unit = NewStackUnit(stack, &index)) StoreUnaligned(unit, index);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(GetStackUnitCount(stack), 9);

    PopStackUnits(stack, 6);
    const int32_t filler = 77;
    ASSERT_TRUE(MultipleNewStackUnits(stack, 2, &index, &filler));
    EXPECT_EQ(LoadUnaligned<int32_t>(GetStackUnit(stack, index - 1)), 2);
    int32_t copy[5];
    CopyStackToArray(stack, copy);
    EXPECT_THAT(copy, ElementsAre(0, 1, 2, 77, 77));
}

TEST(StackAllocator, OneSetUpAgainWithoutADirectoryHasNoCapacity) {
    LeakCheck leaks;
    StackAllocator stack;
    ASSERT_TRUE(InitializeStack(stack, 4, 3, 7));
    EXPECT_EQ(stack.MaxActiveBlocks, 3);
    ASSERT_TRUE(InitializeUnboundedStack(stack, 4, 3));
    EXPECT_EQ(stack.MaxActiveBlocks, -1);
    const int32_t filler = 5;
    EXPECT_TRUE(MultipleNewStackUnits(stack, 12, nullptr, &filler));
    EXPECT_EQ(GetStackUnitCount(stack), 12);
}

TEST(StackAllocator, OneThatFailsToBeSetUpTakesNoUnit) {
    LeakCheck leaks;
    const struct {
        int32_t unitSize, unitsPerBlock, maxUnits, granted;
        const char* message;
    } cases[] = {{0, 3, 7, 1, "UnitSize is not allowed be <= 0"},
                 {4, 0, 7, 1, "UnitsPerBlock is not allowed be <= 0"},
                 {4, 3, -1, 1, "MaxUnits is not allowed be < 0"},
                 {4, 3, 7, 0, nullptr}};  // A refused directory is the allocator's to report.
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.granted);
        StackAllocator stack;
        ASSERT_TRUE(InitializeUnboundedStack(stack, 8, 2));
        ASSERT_TRUE(NewStackUnit(stack));
        LogCapture log;
        {
            const RefusingHeap heap(failure.granted);
            EXPECT_FALSE(InitializeStack(stack, failure.unitSize, failure.unitsPerBlock, failure.maxUnits));
        }
        if (failure.message) log.Expect(failure.message);
        EXPECT_THAT(log.messages, testing::IsEmpty());
        int32_t index;
        EXPECT_EQ(NewStackUnit(stack, &index), nullptr);
        EXPECT_EQ(index, -1);
        EXPECT_EQ(GetStackUnitCount(stack), 0);
    }
}

TEST(PointerHash, AgreesWithAMultisetThroughAddsAndRemoves) {
    LeakCheck leaks;
    sinew_pointer_hash* hash = NewPointerHash();
    std::multiset<uintptr_t> expected;
    std::mt19937_64 random(1);
    for (int step = 0; step < 20000; ++step) {
        const uintptr_t key = std::mt19937(random() % 300)() * 8;
        const auto* address = reinterpret_cast<const void*>(key);
        uintptr_t data;
        ASSERT_EQ(GetHashedPointerData(hash, address, data), expected.contains(key));
        ASSERT_EQ(data, expected.contains(key) ? ~key : 0);
        if (random() % 5 < 2) {
            AddPointerToHash(hash, address, ~key);
            expected.insert(key);
        } else {
            RemovePointerFromHash(hash, address);
            expected.extract(key);
        }
    }
    DeletePointerHash(hash);
}

}  // namespace
}  // namespace sinew
