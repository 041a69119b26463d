#pragma once

#include <string_view>

#include "engine/foundation/log.h"
#include "engine/foundation/singleton.h"

namespace orvandel {

/// Takes lines that are meant for a developer's eyes. It has no window of its own: they go to the trace.
class DebugConsole : public Singleton<DebugConsole> {
public:
    void AddLine(std::string_view line) { LoadStepHook("%.*s", static_cast<int>(line.size()), line.data()); }
};

}  // namespace orvandel
