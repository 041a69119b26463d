#include "playthrough/playthrough.h"

#include "engine/data/cast/cast_tree.h"
#include "game/services/rules/localization.h"
#include "support/screenshot.h"

namespace tavrolo {

void Playthrough::Launch(const std::vector<std::string>& parameters, EngineOptions options) {
    Quit();
    options.bakedData = true;
    for (const std::string& parameter : parameters) options.settings.push_back("Common/GameState/" + parameter);

    Localization::Instance().SetLanguage(Localization::FindLanguage("EN"));
    CastManager::Instance().GetTree().SetReportUnread(true);
    driver.emplace(std::make_unique<TavroloApplication>(), options);
    ASSERT_TRUE(WaitFor<GameState>());
}

Image Playthrough::Look(std::string_view name) {
    const Image image = Game().Screenshot(name);
    EXPECT_EQ(CountPixels(image, Color32(0, 255, 255)), 0) << name << " shows a missing picture";
    return image;
}

}  // namespace tavrolo
