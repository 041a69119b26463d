#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/singleton.h"
#include "engine/foundation/string.h"

namespace orvandel {

/// What the program is and how it was started. The application and the runner fill it before any worker runs.
struct Environment : Singleton<Environment> {
    String projectName;
    String version;
    String buildDate;
    String buildTime;
    String platformName;
    String currentDirectory;
    /// The program's own name comes first.
    std::vector<std::string> arguments;

    bool HasArgument(std::string_view argument) const {
        return std::find(arguments.begin(), arguments.end(), argument) != arguments.end();
    }
};

}  // namespace orvandel
