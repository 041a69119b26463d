#include "engine/foundation/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <utility>

#include "engine/foundation/critical_section.h"
#include "engine/foundation/string.h"

namespace orvandel {
namespace {

std::atomic<bool> traceEnabled = false;
// In steps of two spaces.
thread_local int traceIndent = 0;

struct ReportSink {
    CriticalSection section;
    ReportHandler handler;
};

ReportSink& TheReportSink() {
    static ReportSink sink;
    return sink;
}

String FormatLine(const char* format, std::va_list arguments) {
    String line = String::CreateFormattedV(format, arguments);
    while (line.ends_with('\n')) line.pop_back();
    return line;
}

void PrintLine(const String& line) {
    std::fprintf(stderr, "%s\n", line.CStr());
}

}  // namespace

void DebugPrint(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const String line = FormatLine(format, arguments);
    va_end(arguments);

    ReportSink& sink = TheReportSink();
    const ScopedLock lock(sink.section);
    if (sink.handler) {
        sink.handler(line);
    } else {
        PrintLine(line);
    }
}

ReportHandler SetReportHandler(ReportHandler handler) {
    ReportSink& sink = TheReportSink();
    const ScopedLock lock(sink.section);
    return std::exchange(sink.handler, std::move(handler));
}

void LoadStepHook(const char* format, ...) {
    if (!traceEnabled) return;

    std::va_list arguments;
    va_start(arguments, format);
    const String line = FormatLine(format, arguments);
    va_end(arguments);
    PrintLine(std::string(2 * static_cast<size_t>(traceIndent), ' ') + line);
}

void SetTraceEnabled(bool enabled) {
    traceEnabled = enabled;
}

TraceIndent::TraceIndent() {
    ++traceIndent;
}

TraceIndent::~TraceIndent() {
    --traceIndent;
}

void FatalError(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const String message = FormatLine(format, arguments);
    va_end(arguments);

    platform::EndWithFatalError(message.CStr());
}

}  // namespace orvandel
