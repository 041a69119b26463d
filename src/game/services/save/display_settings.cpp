#include "game/services/save/display_settings.h"

#include <optional>

#include "engine/foundation/log.h"
#include "engine/foundation/string.h"
#include "game/services/rules/localization.h"
#include "platform/system/settings_store.h"

namespace tavrolo {
namespace {

using platform::SettingsStore;

constexpr platform::DisplayMode kSafeSize = {1024, 768};
constexpr int kShortestSide = 240;
constexpr int kLongestSide = 8192;

std::optional<SettingsStore> OpenStore() {
    std::optional<SettingsStore> store = SettingsStore::Open();
    if (!store)
        LoadStepHook("Couldn't open registry key %s. Settings won't be loaded!\n", SettingsStore::Path().c_str());
    return store;
}

bool Commit(SettingsStore& store) {
    const bool written = store.Commit();
    if (!written) LoadStepHook("Couldn't write %s.\n", SettingsStore::Path().c_str());
    return written;
}

// Only for people who read the file.
void StoreResolutionText(SettingsStore& store, int width, int height) {
    store.Set("Resolution", String::CreateFormatted("%dx%d", width, height));
}

void ReadOrWriteLanguage(SettingsStore& store, bool reset) {
    Localization& localization = Localization::Instance();
    if (const auto code = store.Get("Language"); code && !reset) {
        localization.SetLanguage(Localization::FindLanguage(*code));
    } else {
        store.Set("Language", localization.GetLanguageCode());
    }
}

}  // namespace

int DisplaySettings::ReadOrWriteDword(SettingsStore& store, std::string_view name, int fallback, bool reset) {
    const int stored = StringToInt(store.Get(name).value_or(""));
    if (!reset && stored >= kShortestSide && stored <= kLongestSide) return stored;
    store.Set(name, std::to_string(fallback));
    return fallback;
}

platform::DisplayMode DisplaySettings::Load(bool reset, platform::DisplayMode screen) {
    platform::DisplayMode size = reset ? kSafeSize : screen;
    std::optional<SettingsStore> store = OpenStore();
    if (!store) return size;

    if (reset || !store->Get("Resolution")) StoreResolutionText(*store, size.width, size.height);
    size.width = ReadOrWriteDword(*store, "Width", size.width, reset);
    size.height = ReadOrWriteDword(*store, "Height", size.height, reset);
    ReadOrWriteLanguage(*store, reset);
    Commit(*store);
    return size;
}

bool DisplaySettings::SaveResolution(int width, int height) {
    std::optional<SettingsStore> store = OpenStore();
    if (!store) return false;
    store->Set("Width", std::to_string(width));
    store->Set("Height", std::to_string(height));
    StoreResolutionText(*store, width, height);
    return Commit(*store);
}

}  // namespace tavrolo
