#pragma once

#include <string_view>

#include "engine/foundation/delegate.h"
#include "engine/foundation/non_copyable.h"
#include "platform/system/fatal.h"

/// The two log channels, both safe from any thread. A *report* says that something is wrong, naming the file and
/// the reason; a healthy run makes none. A *trace* line tells what the program is doing, and is off by default.
namespace orvandel {

[[gnu::format(printf, 1, 2)]] void DebugPrint(const char* format, ...);

/// Receives each report, without a final line break, in place of standard error.
using ReportHandler = Delegate<void, std::string_view>;

/// Returns the handler that it replaces; an empty one stands for standard error.
ReportHandler SetReportHandler(ReportHandler handler);

[[gnu::format(printf, 1, 2)]] void LoadStepHook(const char* format, ...);
void SetTraceEnabled(bool enabled);

/// While it lives, the trace lines of its thread are indented one step further.
class TraceIndent : NonCopyable {
public:
    TraceIndent();
    ~TraceIndent();
};

using platform::kFatalErrorExitCode;
using platform::SetFatalErrorBoxEnabled;

/// Prints the message, shows it in a box unless that is switched off, and ends the process without running
/// destructors.
[[noreturn, gnu::format(printf, 1, 2)]] void FatalError(const char* format, ...);

}  // namespace orvandel
