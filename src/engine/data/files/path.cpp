#include "engine/data/files/path.h"

#include <algorithm>
#include <vector>

namespace orvandel {
namespace {

constexpr std::string_view kSeparators = "/\\";

bool IsSeparator(char c) {
    return kSeparators.find(c) != std::string_view::npos;
}

size_t FileNameStart(std::string_view path) {
    const size_t separator = path.find_last_of(kSeparators);
    return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace

std::string_view TakeComponent(std::string_view& path) {
    const std::string_view component = path.substr(0, path.find_first_of(kSeparators));
    path.remove_prefix(std::min(component.size() + 1, path.size()));
    return component;
}

String CanonicalPath(std::string_view path) {
    if (path.empty()) return {};

    std::vector<std::string_view> kept;
    for (std::string_view rest = path; !rest.empty();) {
        const std::string_view component = TakeComponent(rest);
        if (component == ".." && !kept.empty() && kept.back() != "..") {
            kept.pop_back();
        } else if (!component.empty() && component != ".") {
            kept.push_back(component);
        }
    }

    String canonical = IsSeparator(path.front()) ? "/" : "";
    for (const std::string_view component : kept) canonical.append(component).push_back('/');
    if (!kept.empty() && !IsSeparator(path.back())) canonical.pop_back();
    canonical.ToLower();
    return canonical;
}

bool StaysBelowRoot(std::string_view canonicalPath) {
    return !canonicalPath.starts_with('/') && TakeComponent(canonicalPath) != "..";
}

String GetFileName(std::string_view path) {
    return String(path.substr(FileNameStart(path)));
}

String GetDirectory(std::string_view path) {
    return String(path.substr(0, FileNameStart(path)));
}

String AddTrailingBackslash(std::string_view path) {
    String result(path);
    if (!path.empty() && !IsSeparator(path.back())) result.push_back('\\');
    return result;
}

}  // namespace orvandel
