#include "game/services/rules/localization.h"

#include "engine/foundation/string.h"

namespace tavrolo {

int Localization::FindLanguage(std::string_view code) {
    for (int index = 0; index < kLanguageCount; ++index) {
        if (EqualsNoCase(code, kCodes[index])) return index;
    }
    return GetDefaultLanguage();
}

}  // namespace tavrolo
