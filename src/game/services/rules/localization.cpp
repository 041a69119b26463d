#include "game/services/rules/localization.h"

#include "engine/foundation/string.h"
#include "engine/text/text_manager.h"

namespace tavrolo {

int Localization::FindLanguage(std::string_view code) {
    for (int index = 0; index < kLanguageCount; ++index) {
        if (EqualsNoCase(code, kCodes[index])) return index;
    }
    return GetDefaultLanguage();
}

bool Localization::LoadTexts() const {
    TextManager& texts = TextManager::Instance();
    texts.SetLanguage(GetLanguageCode(), String::CreateFormatted("[CP]/Text/%s/", GetLanguageCode()));
    // Each sheet on its own: one that is missing leaves the other's texts.
    const bool general = texts.LoadSheet("General", "TAVROLO");
    const bool platform = texts.LoadSheet("PC_360", "TAVROLO_PLATFORM");
    return general && platform;
}

}  // namespace tavrolo
