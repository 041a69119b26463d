#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sinew/core/default_allocator.h"
#include "sinew/core/log.h"
#include "sinew/core/memory.h"

namespace sinew {

/// Collects the library's messages for as long as it lives.
class LogCapture {
public:
    LogCapture() { SetLogCallback({&Record, this}); }
    ~LogCapture() { SetLogCallback(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Expects exactly one message since the last check, containing `text`, and forgets it.
    void Expect(const char* text) {
        EXPECT_THAT(messages, testing::ElementsAre(testing::HasSubstr(text)));
        messages.clear();
    }

    std::vector<std::string> messages;

private:
    static void Record(LogType, LogOrigin, const char*, int32_t, const char* message, void* self) {
        static_cast<LogCapture*>(self)->messages.emplace_back(message);
    }

    sinew_log_callback previous = GetLogCallback();
};

/// Fails the test when library memory allocated during its life outlives it.
class LeakCheck {
public:
    LeakCheck() = default;
    ~LeakCheck() {
        LogCapture log;
        EXPECT_TRUE(EndAllocationCheck(block)) << testing::PrintToString(log.messages);
    }
    LeakCheck(const LeakCheck&) = delete;
    LeakCheck& operator=(const LeakCheck&) = delete;

private:
    void* block = BeginAllocationCheck();
};

/// Grants the library a number of allocations and refuses every one after them.
class RefusingHeap {
public:
    explicit RefusingHeap(int granted) {
        left = granted;
        GetAllocator(allocate, deallocate);
        SetAllocator([](const char* file, int32_t line, size_t alignment,
                        size_t size) { return left-- > 0 ? allocate(file, line, alignment, size) : nullptr; },
                     deallocate);
    }
    ~RefusingHeap() { SetAllocator(allocate, deallocate); }
    RefusingHeap(const RefusingHeap&) = delete;
    RefusingHeap& operator=(const RefusingHeap&) = delete;

private:
    static inline int left;
    static inline sinew_allocate_callback allocate;
    static inline sinew_deallocate_callback deallocate;
};

/// Refuses every allocation that code in the named source file asks for, and grants every other.
class RefusingSource {
public:
    explicit RefusingSource(std::string_view file) {
        refused = file;
        GetAllocator(allocate, deallocate);
        SetAllocator(
            [](const char* from, int32_t line, size_t alignment, size_t size) {
                return std::string_view(from).ends_with(refused) ? nullptr : allocate(from, line, alignment, size);
            },
            deallocate);
    }
    ~RefusingSource() { SetAllocator(allocate, deallocate); }
    RefusingSource(const RefusingSource&) = delete;
    RefusingSource& operator=(const RefusingSource&) = delete;

private:
    static inline std::string_view refused;
    static inline sinew_allocate_callback allocate;
    static inline sinew_deallocate_callback deallocate;
};

}  // namespace sinew
