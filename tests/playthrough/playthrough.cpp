#include "playthrough/playthrough.h"

#include <cstdlib>

#include "engine/data/cast/cast_tree.h"
#include "game/menu/items/menu_button.h"
#include "game/menu/menu_manager.h"
#include "game/services/rules/localization.h"
#include "support/screenshot.h"

namespace tavrolo {
namespace {

/// KESTRAVA_LANGUAGE may name another language to play in; its screenshots go to a folder of its own.
std::string OtherLanguage() {
    const char* code = std::getenv("KESTRAVA_LANGUAGE");
    if (!code || *code == 0 || EqualsNoCase(code, "EN")) return "";
    String folder = Localization::GetLanguageCode(Localization::FindLanguage(code));
    return folder.ToLower().CStr();
}

}  // namespace

std::string Playthrough::StartingLanguage() {
    const std::string language = OtherLanguage();
    return language.empty() ? "EN" : Localization::GetLanguageCode(Localization::FindLanguage(language));
}

void Playthrough::Launch(const std::vector<std::string>& parameters, EngineOptions options) {
    Quit();
    options.bakedData = true;
    for (const std::string& parameter : parameters) options.settings.push_back("Common/GameState/" + parameter);

    const std::string language = OtherLanguage();
    Localization::Instance().SetLanguage(Localization::FindLanguage(language.empty() ? "EN" : language));
    CastManager::Instance().GetTree().SetReportUnread(true);
    driver.emplace(std::make_unique<TavroloApplication>(), options);
    ASSERT_TRUE(WaitFor<GameState>());
}

std::string Playthrough::ScreenshotName(std::string_view name) {
    const std::string language = OtherLanguage();
    return language.empty() ? std::string(name) : language + "/" + std::string(name);
}

Image Playthrough::Look(std::string_view name) {
    const Image image = Game().Screenshot(ScreenshotName(name));
    EXPECT_EQ(CountPixels(image, Color32(0, 255, 255)), 0) << name << " shows a missing picture";
    return image;
}

void Playthrough::ExpectTextsFit(const MenuItem& item) {
    if (!item.IsVisible()) return;
    const MenuText* text = dynamic_cast<const MenuText*>(&item);
    // Buttons draw their captions themselves.
    if (const auto* button = dynamic_cast<const MenuButton*>(&item)) text = &button->GetCaption();
    if (const auto* button = dynamic_cast<const MenuScaleButton*>(&item)) text = &button->GetCaption();
    if (text) {
        EXPECT_FALSE(text->Spills()) << item.GetName() << ": " << text->GetText();
    }
    for (int child = 0; child < item.GetChildCount(); ++child) ExpectTextsFit(*item.GetChild(child));
}

void Playthrough::ExpectTextsFit() {
    if (Menu* menu = MenuManager::Instance().GetTopVisibleMenu()) ExpectTextsFit(*menu->GetRoot());
}

}  // namespace tavrolo
