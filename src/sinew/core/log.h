#pragma once

/// The one way out for the library's messages: to a callback, a file, both or neither. A message never stops anything;
/// whoever logs then takes its own failure path. Any thread may log, and the callback runs on that thread.

#include <cstdint>
#include <source_location>

#include "sinew/core/log_origin.h"
#include "sinew/core/ptr.h"

namespace sinew {

using SourceLocation = std::source_location;

struct sinew_log_callback {
    void (*Function)(LogType type, LogOrigin origin, const char* file, int32_t line, const char* message,
                     void* userData) = nullptr;
    void* UserData = nullptr;
};

/// A format text that remembers where it was written. The directives are those of format.h, not printf's.
struct LogFormat {
    constexpr LogFormat(const char* text, SourceLocation where = SourceLocation::current())
        : text(text), where(where) {}

    const char* text;
    SourceLocation where;
};

namespace detail {

void LogArguments(LogType type, LogOrigin origin, SourceLocation where, const char* format, ...);

template <class T>
auto AsLogArgument(T value) {
    static_assert(std::is_scalar_v<T>, "Only numbers and pointers can be formatted");
    if constexpr (std::is_enum_v<T>) {
        return static_cast<int32_t>(value);
    } else {
        return value;
    }
}

template <class T>
T* AsLogArgument(Ptr<T> pointer) {
    return pointer;
}

}  // namespace detail

template <class... Args>
void SinewLog(LogType type, LogOrigin origin, LogFormat format, Args... args) {
    detail::LogArguments(type, origin, format.where, format.text, detail::AsLogArgument(args)...);
}

template <class... Args>
void LogError(LogOrigin origin, LogFormat format, Args... args) {
    SinewLog(LogType::Error, origin, format, args...);
}

template <class... Args>
void LogWarning(LogOrigin origin, LogFormat format, Args... args) {
    SinewLog(LogType::Warning, origin, format, args...);
}

/// A null or empty name turns file logging off, as does a file that cannot be opened (which gives false).
bool SetLogFileName(const char* fileName, bool clear);

sinew_log_callback GetLogCallback();
void SetLogCallback(const sinew_log_callback& callback);
bool IsLogging();

void FilterMessage(LogOrigin origin, bool enabled);
void FilterAllMessages(bool enabled);

// Argument checks. Each gives true when all is well, and otherwise logs an error in the library's standard words.

inline bool Require(bool condition, LogOrigin origin, const char* text,
                    SourceLocation where = SourceLocation::current()) {
    if (!condition) [[unlikely]]
        LogError(origin, {"%s was not true", where}, text);
    return condition;
}

inline bool RequireNotNull(const void* pointer, LogOrigin origin, const char* name,
                           SourceLocation where = SourceLocation::current()) {
    if (!pointer) [[unlikely]]
        LogError(origin, {"%s is not allowed to be NULL", where}, name);
    return pointer != nullptr;
}

inline bool RequireIndex(int32_t index, int32_t count, LogOrigin origin, const char* name,
                         SourceLocation where = SourceLocation::current()) {
    const bool inside = index >= 0 && index < count;
    if (!inside) [[unlikely]]
        LogError(origin, {"%s %d is out of range [0, %d)", where}, name, index, count);
    return inside;
}

inline bool RequireRange(int32_t value, int32_t least, int32_t most, LogOrigin origin, const char* name,
                         SourceLocation where = SourceLocation::current()) {
    const bool inside = value >= least && value <= most;
    if (!inside) [[unlikely]]
        LogError(origin, {"%s %d is out of range [%d, %d]", where}, name, value, least, most);
    return inside;
}

inline bool RequireRange(float value, float least, float most, LogOrigin origin, const char* name,
                         SourceLocation where = SourceLocation::current()) {
    const bool inside = value >= least && value <= most;
    if (!inside) [[unlikely]]
        LogError(origin, {"%s %f is out of range [%f, %f]", where}, name, value, least, most);
    return inside;
}

}  // namespace sinew
