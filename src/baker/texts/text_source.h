#pragma once

#include <string>
#include <vector>

#include "baker/core/job.h"

namespace baker {

struct TextRow {
    int id;
    std::string text;
    Location where;
};

/// Reads a file of rows "id,text". The text runs to the end of the line, commas and all; in double quotes it may also
/// span lines, begin or end with a blank, and hold doubled quotes. Empty lines and those that start with '#' are
/// passed over. Anything else fails the job.
std::vector<TextRow> ReadTextRows(Job& job, const std::string& path);

}  // namespace baker
