#include "engine/render/shaders/shader_source.h"

#include <algorithm>
#include <set>

#include "engine/data/files/file_system.h"
#include "engine/foundation/log.h"

namespace orvandel {
namespace {

/// Empty unless the line is an include.
std::string_view IncludedName(std::string_view line) {
    constexpr std::string_view kDirective = "#include \"";
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (!line.starts_with(kDirective)) return {};
    line.remove_prefix(kDirective.size());
    return line.substr(0, line.find('"'));
}

class Expander {
public:
    bool Append(std::string_view text, size_t fileNumber) {
        for (int lineNumber = 1; !text.empty(); ++lineNumber) {
            const std::string_view line = text.substr(0, text.find('\n'));
            text.remove_prefix(std::min(line.size() + 1, text.size()));

            const std::string_view name = IncludedName(line);
            if (name.empty()) {
                result.Append(line).Append("\n");
                continue;
            }
            if (!Include(name)) return false;
            result += String::CreateFormatted("#line %d %zu\n", lineNumber + 1, fileNumber);
        }
        return true;
    }

    String result;

private:
    bool Include(std::string_view name) {
        const String path = FileSystem::Instance().ResolvePath(String("[SP]/").Append(name));
        if (!included.insert(path).second) return true;
        const auto text = ReadShaderFile(path);
        result += String::CreateFormatted("#line 1 %zu\n", included.size());
        return text && Append(*text, included.size());
    }

    std::set<std::string> included;
};

}  // namespace

std::optional<String> ReadShaderFile(std::string_view path) {
    auto text = FileSystem::Instance().ReadText(path);
    if (!text) DebugPrint("Couldn't open shader file '%s'!", String(path).CStr());
    return text;
}

std::optional<String> ExpandIncludes(std::string_view text) {
    Expander expander;
    if (!expander.Append(text, 0)) return std::nullopt;
    return std::move(expander.result);
}

}  // namespace orvandel
