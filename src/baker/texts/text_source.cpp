#include "baker/texts/text_source.h"

#include <algorithm>
#include <charconv>

#include "baker/core/words.h"

namespace baker {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view TakeLine(std::string_view& rest) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(line.size() + 1, rest.size()));
    return Trim(line);
}

/// `rest` starts at the opening quote. The closing one must end its line.
std::optional<std::string> TakeQuoted(std::string_view& rest) {
    std::string text;
    do {
        const size_t close = rest.find('"', 1);
        if (close == rest.npos) return std::nullopt;
        text += rest.substr(0, close);
        rest.remove_prefix(close + 1);
    } while (rest.starts_with('"'));

    if (!TakeLine(rest).empty()) return std::nullopt;
    return text.substr(1);
}

std::optional<TextRow> TakeRow(std::string_view& rest) {
    TextRow row{};
    const auto [afterId, error] = std::from_chars(rest.data(), rest.data() + rest.size(), row.id);
    rest.remove_prefix(afterId - rest.data());
    if (error != std::errc() || row.id < 0 || !rest.starts_with(',')) return std::nullopt;
    rest.remove_prefix(std::min(rest.find_first_not_of(' ', 1), rest.size()));

    const auto text = rest.starts_with('"') ? TakeQuoted(rest) : std::string(TakeLine(rest));
    if (!text) return std::nullopt;
    row.text = *text;
    return row;
}

}  // namespace

std::vector<TextRow> ReadTextRows(Job& job, const std::string& path) {
    std::string file = job.Read(path).value_or("");
    std::erase(file, '\r');
    std::string_view rest = file;
    if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());

    std::vector<TextRow> rows;
    for (int line = 1; !rest.empty();) {
        const std::string_view start = rest;
        if (const std::string_view first = TakeLine(rest); !first.empty() && !first.starts_with('#')) {
            rest = start;
            auto row = TakeRow(rest);
            if (!row) {
                job.Fail({path, line}, "expected id,text or id,\"text\"");
                break;
            }
            row->where = {path, line};
            rows.push_back(std::move(*row));
        }
        line += static_cast<int>(std::count(start.data(), rest.data(), '\n'));
    }
    return rows;
}

}  // namespace baker
