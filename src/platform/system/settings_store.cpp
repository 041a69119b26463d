#include "platform/system/settings_store.h"

#include <algorithm>

#include "platform/system/files.h"
#include "platform/system/folders.h"

namespace platform {
namespace {

std::string Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return std::string(text.substr(0, text.find_last_not_of(kBlanks) + 1));
}

}  // namespace

std::string SettingsStore::Path() {
    return ConfigFolder() + "/settings.txt";
}

std::optional<SettingsStore> SettingsStore::Open() {
    const std::string folder = ConfigFolder();
    if (folder.empty() || !EnsureFolderExists(folder)) return std::nullopt;
    RemoveLeftoverTemporaries(Path());

    SettingsStore store;
    if (!FileExists(Path())) return store;
    const auto bytes = ReadWholeFile(Path());
    if (!bytes) return std::nullopt;
    store.Parse({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
    return store;
}

void SettingsStore::Parse(std::string_view text) {
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        const size_t equals = line.find('=');
        if (equals != std::string_view::npos)
            values[Trimmed(line.substr(0, equals))] = Trimmed(line.substr(equals + 1));
    }
}

std::optional<std::string> SettingsStore::Get(std::string_view name) const {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

void SettingsStore::Set(std::string_view name, std::string_view value) {
    changed |= Get(name) != value;
    values[std::string(name)] = value;
}

bool SettingsStore::Commit() {
    if (!changed) return true;
    std::string text;
    for (const auto& [name, value] : values) text += name + '=' + value + '\n';
    changed = !ReplaceFile(Path(), std::as_bytes(std::span(text)));
    return !changed;
}

}  // namespace platform
