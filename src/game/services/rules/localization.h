#pragma once

#include <array>
#include <string_view>

#include "engine/foundation/singleton.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// The current language, as an index. Its code names the folders of the texts and the voice-over.
class Localization : public Singleton<Localization> {
public:
    static constexpr int kLanguageCount = 15;

    static constexpr int GetDefaultLanguage() { return 3; }

    /// An index out of range stands for the default language, here and in `SetLanguage`.
    static const char* GetLanguageCode(int index) { return kCodes[OrDefault(index)]; }
    /// Ignores case. The default language when no code matches.
    static int FindLanguage(std::string_view code);

    int GetLanguage() const { return language; }
    void SetLanguage(int index) { language = OrDefault(index); }
    const char* GetLanguageCode() const { return GetLanguageCode(language); }

    /// Gives the `TextManager` the current language's sheets, in place of any other's. False, with a report, if it
    /// cannot.
    bool LoadTexts() const;

private:
    static constexpr std::array<const char*, kLanguageCount> kCodes = {"EN", "FR", "IT", "DE", "ES", "NL", "PO", "RU",
                                                                       "HU", "CZ", "L1", "L2", "L3", "L4", "L5"};

    static int OrDefault(int index) { return index >= 0 && index < kLanguageCount ? index : GetDefaultLanguage(); }

    int language = GetDefaultLanguage();
};

}  // namespace tavrolo
