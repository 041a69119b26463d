#include "game/frontend/ingame/in_game_menus.h"

#include <span>

#include "game/menu/effects/highlight_effects.h"
#include "game/menu/menu_manager.h"
#include "game/menu/standard_parts.h"
#include "game/services/rules/game_logic.h"
#include "game/services/save/game_data.h"

namespace tavrolo::ingame {
namespace {

struct Entry {
    const char* name;
    int textId;
    const char* action;
    /// The cast places the entries; several start out in one place.
    UVector2 position;
    Align align = Align::TopLeft;
};

constexpr int kPauseText = 10014;
constexpr int kHelpText = 10003;
constexpr int kStageMapText = 100044;

constexpr const char* kSongChoiceEntry = "Container|BackStagemap";
constexpr const char* kBackdrop = "Container|Background Image";
constexpr const char* kBackdropPicture = "[CP]\\Menu\\Textures\\background.tga";
constexpr ColorF kDisabledColor{128, 128, 128};

constexpr Entry kPauseEntries[] = {
    {"Container|ContinueGame", 10015, kContinueMessage, VPoint(50, 50)},
    {kReplayEntry, 10016, kReplayMessage, VPoint(0, 520), Align::Top},
    {"Container|HelpAndOptions", kHelpText, kHelpMessage, VPoint(50, 50)},
    {kSongChoiceEntry, 100043, kSongChoiceMessage, VPoint(50, 120)},
    {"Container|BackMainMenu", 10024, kMainMenuMessage, VPoint(50, 170)},
};

constexpr Entry kHelpEntries[] = {
    {"Container|HowToPlay", 100045, kHowToPlayMessage, VPoint(50, 50)},
    {"Container|Controls", 10004, kControlsMessage, VPoint(50, 50)},
    {"Container|AudioSettings", 100061, kAudioMessage, VPoint(50, 50)},
    {"Container|BackPauseMenu", 10007, kHelpBackMessage, VPoint(50, 170)},
};

/// A framed list under a headline.
void AddList(Menu& menu, int headlineTextId, std::span<const Entry> entries) {
    constexpr URect kFrame = VRect(0, 0, 400, 300);
    constexpr float kLineHeight = 50;

    MenuItem* container = menu.Add(kContainer);
    container->Place(VRect(0, 0, 400, 400), Align::Center);

    auto* border = menu.Add<MenuScaleImage>(kBorder, container);
    border->SetArea(kFrame);
    border->SetTexture("[CP]\\Menu\\Textures\\textbox.tga");

    auto* backdrop = menu.Add<MenuImage>(kBackdrop, container);
    backdrop->SetArea(kFrame);
    backdrop->SetDrawMode(MenuImage::DrawMode::Gradient);
    backdrop->SetTexture(kBackdropPicture);

    const auto addLine = [&](const char* name, int textId, const UVector2& position, Align align) {
        auto* line = menu.Add<MenuText>(name, container);
        line->Place(URect(position, VPoint(200, kLineHeight)), align, align);
        line->SetTextId(textId);
        return line;
    };
    addLine("Container|Headline", headlineTextId, VPoint(50, 0), Align::TopLeft);
    for (const Entry& entry : entries) {
        MenuText* line = addLine(entry.name, entry.textId, entry.position, entry.align);
        line->SetFocusable();
        line->SetEventAction(MenuEvent::Activated, entry.action);
        line->AddEffect<MenuColorEffect>(MenuEvent::Focused);
    }
}

// A menu must be visible while it loads, to find its first focus.
Menu& BeginMenu(const char* name) {
    return *MenuManager::Instance().CreateMenu(name, true);
}

Menu* Hide(Menu& menu) {
    menu.SetVisible(false);
    return &menu;
}

}  // namespace

Menu* OpenPauseMenu() {
    const GameLogic& logic = GameLogic::Instance();
    const bool career = logic.IsCareerMode();

    Menu& menu = BeginMenu("IngamePauseMenuNormal");
    AddShade(menu);
    AddList(menu, kPauseText, kPauseEntries);
    auto* songChoice = menu.Find<MenuText>(kSongChoiceEntry);
    if (career && !logic.trainingFlag) songChoice->SetTextId(kStageMapText);
    menu.Load();

    // A career reaches the stage map only with its first score.
    songChoice->SetVisible(!career || GameData::Instance().GetCurrentCareerRecord().HasScoreFromSong(0));
    songChoice->SetDisabledColor(kDisabledColor);
    menu.Find<MenuText>(kReplayEntry)->SetDisabledColor(kDisabledColor);
    menu.FindItem(kReplayEntry)->SetFocusable(!logic.IsMultiplayerMode());
    menu.FindItem(kBackdrop)->SetVisible(false);
    MenuItem* border = menu.FindItem(kBorder);
    border->SetPosition(border->GetPosition() - VPoint(5, 0));
    return Hide(menu);
}

Menu* OpenHelpMenu() {
    Menu& menu = BeginMenu("IngameHelpMenu");
    AddList(menu, kHelpText, kHelpEntries);
    menu.Load();
    return Hide(menu);
}

Menu* OpenAudioMenu(VolumeSliders& sliders) {
    Menu& menu = BeginMenu("IngameAudioMenu");
    menu.Add<MenuScaleImage>("Container/Background", menu.Add(kContainer))->SetTexture(kBackdropPicture);
    sliders = VolumeSliders::AddTo(menu);
    MenuButton* back = AddBackButton(menu, VPoint(180, 475), nullptr, false);
    menu.Load();

    sliders.ShowMaskPictures();
    back->SetPosition(back->GetPosition() + VPoint(160, -40));
    back->SetEventAction(MenuEvent::FocusGained, kBackButtonSelectedMessage);
    sliders.ShowStoredVolumes();
    sliders.Select(nullptr);
    menu.SetFocus(sliders.sfx);
    menu.SetFocus(sliders.music);
    return Hide(menu);
}

}  // namespace tavrolo::ingame
