#pragma once

#include <optional>
#include <string_view>

#include "engine/foundation/string.h"

namespace orvandel {

/// Reports a missing file.
std::optional<String> ReadShaderFile(std::string_view path);

/// Replaces each line `#include "name"` by the file "[SP]/name", the first time that the name comes up. The driver's
/// complaints keep their line numbers, and count the included files from 1. Nothing when a file is missing.
std::optional<String> ExpandIncludes(std::string_view text);

}  // namespace orvandel
