#pragma once

#include <string>
#include <vector>

#include "baker/core/job.h"

namespace baker {

/// A line of a plain text source, taken apart at white space.
struct Statement {
    /// At least one.
    std::vector<std::string> words;
    Location where;
};

/// The lines of a file, without blank ones and those that begin with '#'.
std::vector<Statement> ReadStatements(Job& job, const std::string& path, const Location& wantedAt = {});

}  // namespace baker
