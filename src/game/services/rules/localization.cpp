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
    return texts.LoadSheet("General", "TAVROLO") && texts.LoadSheet("PC_360", "TAVROLO_PLATFORM");
}

}  // namespace tavrolo
