#pragma once

#include <string_view>
#include <vector>

#include "engine/foundation/string.h"

namespace orvandel {

struct CsvRow {
    int line = 0;  // Where the row begins, from 1.
    std::vector<String> fields;
};

struct CsvTable {
    std::vector<CsvRow> rows;

    /// The line of a quote that is never closed, or 0. The rows before it are sound.
    int errorLine = 0;
};

/// Comma-separated UTF-8, with either kind of line ending. Blank lines give no row.
CsvTable ParseCsv(std::string_view text);

}  // namespace orvandel
