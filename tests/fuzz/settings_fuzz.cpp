// The player's display settings file, and the configuration documents with their values and overrides.

#include <fstream>

#include "engine/data/settings/settings.h"
#include "fuzz/fuzz_support.h"
#include "game/services/rules/localization.h"
#include "game/services/save/display_settings.h"
#include "platform/system/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::ofstream(platform::SettingsStore::Path(), std::ios::binary | std::ios::trunc) << text;
    const platform::DisplayMode mode = tavrolo::DisplaySettings::Load(false, {1920, 1080});
    if (mode.width < 1 || mode.height < 1) __builtin_trap();
    tavrolo::Localization::Instance().GetLanguageCode();

    orvandel::Settings& settings = orvandel::Settings::Instance();
    if (settings.LoadText(text, "fuzz.xml")) {
        settings.Set("Debug/Trace/enabled", "true");
        int sum = settings.GetInt("Display/width") + settings.GetBool("Debug/Trace/enabled");
        sum += static_cast<int>(settings.GetFloat("Audio/volume", 1));
        sum += static_cast<int>(settings.GetString("a/b/c").size());
        sum += static_cast<int>(settings.Enumerate("", "*", true).size());
        if (sum == 0x7EADBEEF) __builtin_trap();
    }
    settings.Shutdown();
    return 0;
}
