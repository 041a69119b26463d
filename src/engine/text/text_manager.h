#pragma once

#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/foundation/singleton.h"
#include "engine/foundation/string.h"

namespace orvandel {

/// The localized texts, by number. They come from CSV sheets in the folder of the current language. Any thread may
/// ask for a text while another loads.
class TextManager : public Singleton<TextManager> {
public:
    /// Affects the sheets loaded from now on. `basePath` ends in a slash.
    void SetLanguage(std::string_view code, std::string_view basePath);
    String GetLanguage() const;
    String GetBasePath() const;

    /// Loads `fileName` + ".csv", below the base path unless `isFullPath`, in place of any sheet called `sheetName`.
    /// A missing or malformed file is reported and changes nothing.
    bool LoadSheet(std::string_view fileName, std::string_view sheetName, bool isFullPath = false);
    void UnloadSheet(std::string_view sheetName);
    void Clear();

    bool HasText(int id, int column = 1) const;

    /// A text that no sheet has shows as `kNotFoundPrefix` and its id.
    String GetText(int id, int column = 1) const;

    static constexpr const char* kNotFoundPrefix = "#TEXT ";

private:
    struct Sheet {
        String name;
        std::unordered_map<int, std::vector<String>> rows;
    };

    const String* Find(int id, int column) const;

    mutable std::mutex mutex;
    String language;
    String basePath;
    std::vector<Sheet> sheets;
};

}  // namespace orvandel
