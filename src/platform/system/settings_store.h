#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A few named values that last from one run to the next, as "Name=value" lines in a text file in the configuration
/// folder. People may edit it: blanks round a name or value, and lines without a '=', are ignored.
class SettingsStore {
public:
    static std::string Path();

    /// Empty when there is no file yet. Nothing when there can be none, or when it cannot be read.
    static std::optional<SettingsStore> Open();

    std::optional<std::string> Get(std::string_view name) const;
    void Set(std::string_view name, std::string_view value);

    /// Replaces the file in one step, if anything has changed.
    bool Commit();

private:
    void Parse(std::string_view text);

    std::map<std::string, std::string, std::less<>> values;
    bool changed = false;
};

}  // namespace platform
