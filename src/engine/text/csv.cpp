#include "engine/text/csv.h"

#include <algorithm>

namespace orvandel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool Take(std::string_view& text, char expected) {
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(1);
    return true;
}

/// Reads on from an opening quote; false when the closing one never comes.
bool TakeQuoted(std::string_view& text, String& field) {
    for (;;) {
        const std::size_t quote = text.find('"');
        if (quote == std::string_view::npos) return false;
        field += text.substr(0, quote);
        text.remove_prefix(quote + 1);
        if (!Take(text, '"')) return true;
        field += '"';
    }
}

void TakePlain(std::string_view& text, String& field) {
    const std::size_t end = std::min(text.find_first_of(",\n"), text.size());
    field += text.substr(0, end);
    text.remove_prefix(end);
}

}  // namespace

CsvTable ParseCsv(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    CsvTable table;
    for (int line = 1; !text.empty(); ++line) {
        CsvRow row{line};
        do {
            String& field = row.fields.emplace_back();
            if (Take(text, '"') && !TakeQuoted(text, field)) {
                table.errorLine = line;
                return table;
            }
            TakePlain(text, field);
            std::erase(field, '\r');
            line += static_cast<int>(std::count(field.begin(), field.end(), '\n'));
        } while (Take(text, ','));
        Take(text, '\n');

        if (row.fields.size() > 1 || !row.fields.front().empty()) table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace orvandel
