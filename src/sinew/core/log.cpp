#include "sinew/core/log.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "sinew/core/format.h"
#include "sinew/core/strings.h"

namespace sinew {
namespace {

constexpr int32_t kMessageCapacity = 4096;
constexpr int32_t kFileNameCapacity = 512;

// The lock covers the file and both outputs. It is never held during the callback, which may itself log.
constinit std::mutex outputLock;
constinit sinew_log_callback logCallback;
constinit char logFileName[kFileNameCapacity] = {};
constinit std::atomic<bool> muted[kLogOriginCount] = {};

bool IsKnown(LogOrigin origin) {
    return static_cast<uint32_t>(origin) < kLogOriginCount;
}

/// Opens the log file, adds the line if there is one, and closes it. Gives the system's error code, or 0.
int WriteLogFile(const char* mode, const char* line) {
    std::FILE* file = std::fopen(logFileName, mode);
    if (!file) return errno;
    const bool written = !line || (std::fputs(line, file) >= 0 && std::fputc('\n', file) >= 0);
    return std::fclose(file) == 0 && written ? 0 : errno;
}

/// Trouble with the log file can only go to the callback.
void ReportFileError(int error, SourceLocation where = SourceLocation::current()) {
    const sinew_log_callback callback = GetLogCallback();
    if (!callback.Function || muted[static_cast<int32_t>(LogOrigin::FileWriting)]) return;
    const auto line = static_cast<int32_t>(where.line());
    char text[kMessageCapacity];
    FormatStringIntoBuffer(kMessageCapacity, text, "%s failed with error \"%s\" at %s(%d)", "Writing the log file",
                           std::strerror(error), where.file_name(), line);
    callback.Function(LogType::Warning, LogOrigin::FileWriting, where.file_name(), line, text, callback.UserData);
}

}  // namespace

void detail::LogArguments(LogType type, LogOrigin origin, SourceLocation where, const char* format, ...) {
    if (type == LogType::Ignored || (IsKnown(origin) && muted[static_cast<int32_t>(origin)]) || !IsLogging()) return;

    const auto line = static_cast<int32_t>(where.line());
    char text[kMessageCapacity];
    const int32_t prefix = FormatStringIntoBuffer(kMessageCapacity, text, "%s(%d): ", where.file_name(), line);
    va_list arguments;
    va_start(arguments, format);
    FormatStringIntoBufferList(kMessageCapacity - prefix, text + prefix, format, arguments);
    va_end(arguments);

    std::unique_lock lock(outputLock);
    const int error = logFileName[0] ? WriteLogFile("ab", text) : 0;
    const sinew_log_callback callback = logCallback;
    lock.unlock();

    if (error) ReportFileError(error);
    if (callback.Function) callback.Function(type, origin, where.file_name(), line, text + prefix, callback.UserData);
}

bool SetLogFileName(const char* fileName, bool clear) {
    std::unique_lock lock(outputLock);
    CopyStringMaxLength(logFileName, kFileNameCapacity, fileName);
    const int error = logFileName[0] ? WriteLogFile(clear ? "wb" : "ab", nullptr) : 0;
    if (!error) return true;

    logFileName[0] = '\0';
    lock.unlock();
    ReportFileError(error);
    return false;
}

sinew_log_callback GetLogCallback() {
    const std::lock_guard lock(outputLock);
    return logCallback;
}

void SetLogCallback(const sinew_log_callback& callback) {
    const std::lock_guard lock(outputLock);
    logCallback = callback;
}

bool IsLogging() {
    const std::lock_guard lock(outputLock);
    return logFileName[0] || logCallback.Function;
}

void FilterMessage(LogOrigin origin, bool enabled) {
    if (IsKnown(origin)) muted[static_cast<int32_t>(origin)] = !enabled;
}

void FilterAllMessages(bool enabled) {
    for (std::atomic<bool>& mute : muted) mute = !enabled;
}

}  // namespace sinew
