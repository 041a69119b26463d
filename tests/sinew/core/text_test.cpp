#include <fstream>
#include <thread>

#include <gmock/gmock.h>
#include <unistd.h>

#include "sinew/core/crc32.h"
#include "sinew/core/format.h"
#include "sinew/core/string_table.h"
#include "sinew/core/strings.h"
#include "sinew/core/system_clock.h"
#include "sinew/core/thread_check.h"
#include "sinew/core/version.h"
#include "sinew/log_capture.h"

namespace sinew {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

template <class... Args>
std::string Format(int32_t capacity, const char* format, Args... args) {
    std::vector<char> buffer(capacity);
    const int32_t length = FormatStringIntoBuffer(capacity, buffer.data(), format, args...);
    EXPECT_EQ(length, StringLength(buffer.data()));
    return buffer.data();
}

TEST(Format, FollowsItsOwnDirectives) {
    EXPECT_EQ(Format(99, "%04d %I64X %o %*u", INT32_MIN, 0x11223344556677AB, 8, 9, 3),
              "-2147483648 11223344556677AB 10 3");
    EXPECT_EQ(Format(99, "%5.2f %.0f %f %f", 3.14959, -7.9, 0.0, 0.7f), "3.14 -7. 0.000000 0.700000");
    EXPECT_EQ(Format(99, "%.1f %.1f %f", 123456789.0, 9.999999999, -1e300 * 1e300), "123456789.0 10.0 (-infinity)");
    EXPECT_EQ(Format(99, "%f|%.1f|%f|%f", 2.5, 0.75, 0.0, -1.5), "2.500000|0.7|0.000000|-1.500000");
    EXPECT_EQ(Format(99, "%l|%s|%p%g%%d%I8%", 3, "abcdef", static_cast<char*>(nullptr)), "abc||p%d8");
    EXPECT_EQ(Format(3, "%d", 12345), "45");
    EXPECT_EQ(Format(1, "%f", 1.0), "");
}

// The fraction is read in single precision, the whole part exactly, and a fraction that rounds up to one carries.
TEST(Format, RealsKeepTheirWholeDigitsAndCarryARoundedFraction) {
    const std::pair<double, const char*> cases[] = {
        {0.7f, "0.700000"},
        {10000000.5, "10000000.500000"},
        {1234567.891, "1234567.891000"},
        {2.9999999, "2.999999"},
        {9.99999999, "10.000000"},
        {-99.99999999, "-100.000000"},
        {16777217.0, "16777217.000000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Format(99, "%f", value), text) << value;
}

TEST(Strings, CompareParseAndCopy) {
    EXPECT_LT(StringDifference("\xE9", "a"), 0);
    EXPECT_EQ(StringDifference(nullptr, "a"), -1);
    EXPECT_TRUE(StringsAreEqualLowercaseOrSlash("a\\b", "A/B"));
    EXPECT_FALSE(CountedStringsAreEqual(2, "abc", "abc"));
    EXPECT_STREQ(StringContainsLowercase("Left Hand", "HA"), "Hand");
    EXPECT_DOUBLE_EQ(ParseDecimalNumber("-1.25.3", true), -1.25);
    EXPECT_EQ(StringToInt32("12.9"), 12);
    EXPECT_EQ(ParseInt32("99999999999"), INT32_MAX);
    char text[6] = "ab";
    EXPECT_EQ(AppendString("cdefg", text, sizeof text), 5);
    EXPECT_STREQ(text, "abcde");

    SetStringComparisonCallback([](const char*, const char*) { return 0; });
    EXPECT_TRUE(StringsAreEqualLowercaseOrCallback("hip", "knee"));
    SetStringComparisonCallback(nullptr);
}

TEST(Strings, WildCardsCaptureWhatTheyConsume) {
    const std::pair<const char*, const char*> cases[] = {
        {"dancer * Hand", "L"}, {"dancer * hand", nullptr}, {"*", "Dancer L Hand"}, {nullptr, "Dancer L Hand"},
        {"d*nd", "ancer L Ha"}, {"?ancer L Hand?", "D"},    {"Dancer", nullptr},
    };
    for (const auto& [pattern, captured] : cases) {
        char out[14];
        EXPECT_STREQ(WildCardMatch("Dancer L Hand", pattern, out) ? out : nullptr, captured);
    }
}

TEST(StringTable, InternsAndKeepsFillingPastAnOversizedString) {
    LeakCheck leaks;
    StringTable* table = NewStringTable();
    const char* bone = MapString(table, "Bone");
    EXPECT_EQ(StringLength(MapString(table, std::string(5000, 'x').c_str())), 5000);
    EXPECT_EQ(MapString(table, "bone"), bone + 5);
    for (int i = 0; i < 2000; ++i) EXPECT_EQ(MapString(table, std::to_string(i).c_str()), std::to_string(i));
    EXPECT_EQ(MapString(table, "Bone"), bone);
    EXPECT_STREQ(MapString(table, nullptr), "");
    FreeStringTable(table);
}

TEST(Crc32, GivesTheStandardCheckValue) {
    uint32_t crc;
    BeginCRC32(crc);
    AccumulateCRC32(crc, 4, "1234");
    AccumulateCRC32(crc, 5, "56789");
    EndCRC32(crc);
    EXPECT_EQ(crc, 0xCBF43926);
}

TEST(Log, ThreadsWriteWholeLinesToTheFile) {
    const std::string path = testing::TempDir() + "sinew_log_" + std::to_string(getpid());
    ASSERT_TRUE(SetLogFileName(path.c_str(), true));
    const auto speak = [] {
        for (int i = 0; i < 50; ++i) LogError(LogOrigin::Mesh, "bone %d", 7);
    };
    { const std::jthread first(speak), second(speak); }
    SetLogFileName(nullptr, false);

    std::ifstream file(path);
    int count = 0;
    for (std::string line; std::getline(file, line); ++count) EXPECT_THAT(line, EndsWith("): bone 7"));
    EXPECT_EQ(count, 100);
    std::remove(path.c_str());
}

TEST(Log, FailingFileLeavesTheMessageIntactAndMutedOriginsAreDropped) {
    LogCapture log;
    ASSERT_TRUE(SetLogFileName("/dev/full", false));
    FilterMessage(LogOrigin::Mesh, false);
    LogError(LogOrigin::Mesh, "muted");
    EXPECT_FALSE(VersionsMatch(2, 8, 18, 1));
    FilterAllMessages(true);
    SetLogFileName(nullptr, false);
    EXPECT_THAT(log.messages, ElementsAre(testing::HasSubstr("failed with error"),
                                          "Version of DLL (2.8.18.0) does not match version of .h (2.8.18.1)"));
}

TEST(Ownership, PassesOnlyAfterBeingGivenUp) {
    static int32_t caller = 1;
    LogCapture log;
    SetThreadIDCallback([] { return caller; });
    caller = 2;
    SetThreadChecking(true);
    EXPECT_FALSE(CurrentThreadIsOwner());
    EXPECT_THAT(log.messages, ElementsAre("ThreadMakingChanges == GetThreadID() was not true"));
    SetThreadChecking(false);
    SetThreadChecking(true);
    EXPECT_TRUE(CurrentThreadIsOwner());
    SetThreadIDCallback(nullptr);
}

TEST(SystemClock, SeesASleep) {
    SystemClock start, end;
    GetSystemSeconds(&start);
    SleepForSeconds(0.005f);
    GetSystemSeconds(&end);
    EXPECT_GE(GetSecondsElapsed(start, end), 0.0049f);
    EXPECT_EQ(GetSecondsElapsed(end, start), 0);

    LogCapture log;
    GetSystemSeconds(nullptr);
    log.Expect("Result is not allowed to be NULL");
}

TEST(SystemClock, RunsByTheTickCountAcrossAJumpOfTheCounterAndNeverGoesBack) {
    constexpr int64_t kMegahertz = 1'000'000;
    sinew_system_clock_state state;
    const auto read = [&](int64_t counter, uint32_t ticks) {
        return ReadSystemClock(state, {counter, kMegahertz, ticks});
    };
    EXPECT_EQ(read(5'000'000, UINT32_MAX - 10), 0);
    EXPECT_EQ(read(5'016'000, 5), 16'000);   // Across the tick count's wrap.
    EXPECT_EQ(read(6'032'000, 21), 32'000);  // A second of counter in 16 ms of ticks.
    EXPECT_EQ(read(6'040'000, 29), 40'000);
    EXPECT_EQ(read(6'000'000, 30), 40'000);  // A counter that falls back 40 ms is too close to correct.
    EXPECT_EQ(read(6'050'000, 40), 50'000);
}

TEST(SystemClock, ANewRateLeavesNoStep) {
    sinew_system_clock_state state;
    EXPECT_EQ(ReadSystemClock(state, {0, 1'000'000, 0}), 0);
    EXPECT_EQ(ReadSystemClock(state, {2'000'000, 1'000'000, 2000}), 2'000'000);
    RecalibrateSystemClock(state, {2'000'000, 2'000'000, 2000});
    EXPECT_EQ(ReadSystemClock(state, {2'000'000, 2'000'000, 2000}), 2'000'000);
    EXPECT_EQ(ReadSystemClock(state, {4'000'000, 2'000'000, 3000}), 3'000'000);
}

}  // namespace
}  // namespace sinew
