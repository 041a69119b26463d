#include "game/frontend/results/high_score_menu.h"

#include "engine/data/messages/message_server.h"
#include "engine/frame/mouse_cursor.h"
#include "game/frontend/ingame/front_end_request.h"
#include "game/frontend/screens/screen_texts.h"
#include "game/menu/menu_input.h"
#include "game/menu/menu_manager.h"
#include "game/menu/standard_parts.h"
#include "game/services/rules/game_logic.h"
#include "game/services/save/game_data.h"

namespace tavrolo {
namespace {

constexpr float kFadeSeconds = 0.3f;
/// How much of a tab shows while another is chosen: dimmed, yet still there to be chosen.
constexpr float kUnchosenTabAlpha = 0.45f;
constexpr const char* kTabIcons[kRankedCategoryCount] = {"tastertur.tga", "xbox_controler.TGA", "xbox_mate.TGA"};

String ControlPicture(const char* file) {
    return String("[CP]\\Menu\\Textures\\controlselection\\") + file;
}

String GetTabMessage(int index) {
    return String::CreateFormatted("HighScores/Controller%d_Selected", index + 1);
}

int GetCurrentPlayersTab() {
    const GameLogic& logic = GameLogic::Instance();
    const ControlCategory category = GameLogic::GetControlCategory(logic.GetDeviceType(logic.customizationSlot));
    return category == ControlCategory::Unranked ? 0 : static_cast<int>(category);
}

}  // namespace

MenuFadeEffect* AddHighScoreFade(MenuItem& item) {
    auto* fade = item.AddEffect<MenuFadeEffect>();
    fade->duration = kFadeSeconds;
    fade->easeOut = 1;
    fade->startAlpha = 0;
    return fade;
}

void ReturnToSongChoice() {
    RequestFrontEnd(GameLogic::Instance().IsCareerMode() ? "StageMap" : "SelectSong");
}

void HighScoreMenu::Build() {
    // Made on the loader thread while the manager runs its menus on the main thread.
    const ScopedLock lock(MenuManager::Instance().GetLock());
    Menu* own = MenuManager::Instance().CreateMenu("InGameHighScoreMenu", false);
    Build(*own);
    own->Load();
    ownsMenu = tabsEnabled = enabled = true;
}

void HighScoreMenu::Build(Menu& host) {
    menu = &host;
    container = menu->Add("highScoreContainer");
    container->SetVisible(false);
    menu->Add<MenuScaleImage>("ScoreScreenMenu/Container/Background Image Border", container)
        ->SetTexture("[PP]/Common/Menu/Textures/textbox.tga");
    menu->Add<MenuImage>("ScoreScreenMenu/Container/Background Image", container)
        ->SetTexture("[PP]/Common/Menu/Textures/background.tga");

    MenuItem* buttons = menu->Add("selectControllerContainer", container);
    MenuItem* pages = menu->Add("scoreContainer", container);
    for (int i = 0; i < kRankedCategoryCount; ++i) {
        AddTabButton(i, buttons);
        AddPage(i, pages);
    }
    for (int i = 0; i < kRankedCategoryCount; ++i) {
        MenuButton& button = *tabs[i].button;
        MenuButton& following = *tabs[(i + 1) % kRankedCategoryCount].button;
        button.next = following.GetIndex();
        following.previous = button.GetIndex();
    }
}

void HighScoreMenu::AddTabButton(int index, MenuItem* parent) {
    auto* button = menu->Add<MenuButton>(String::CreateFormatted("controller%d_Select", index + 1), parent);
    button->SetEventAction(MenuEvent::Activated, GetTabMessage(index));
    button->SetDrawMode(ButtonDrawMode::Toggle);
    button->SetImageTexture(ControlPicture("xbox_Controlselection_normal.TGA"), ButtonState::Normal);
    for (const ButtonState state : {ButtonState::Focused, ButtonState::Pressed}) {
        button->SetImageTexture(ControlPicture("xbox_Controlselection_selected.TGA"), state);
    }
    button->SetImageColor(ColorF::kWhite.WithAlpha(0.6f), ButtonState::Focused);
    menu->Add<MenuImage>(button->GetName() + "/Icon", button)->SetTexture(ControlPicture(kTabIcons[index]));
    tabs[index].button = button;
    tabs[index].fade = AddHighScoreFade(*button);
    tabs[index].fade->startAlpha = kUnchosenTabAlpha;
}

void HighScoreMenu::AddPage(int index, MenuItem* parent) {
    const String number = std::to_string(index + 1);
    Tab& tab = tabs[index];
    MenuItem* page = menu->Add("scores_controller_" + number, parent);

    menu->Add<MenuScaleImage>("highScore_background_c" + number, page)->SetTexture(ControlPicture("box.tga"));
    tab.title = menu->Add<MenuText>("scoreTitle" + number, page);
    menu->Add<MenuScaleImage>("scoreSplitLine" + number, page)->SetTexture("[CP]\\Menu\\Textures\\slider.tga");
    for (int i = 0; i < HighScoresData::kEntryCount; ++i) tab.rows[i] = AddRow(i + 1, index + 1, page);
}

HighScoreMenu::Row HighScoreMenu::AddRow(int rank, int tabNumber, MenuItem* page) {
    const auto addCell = [&](const char* column) {
        return menu->Add<MenuText>(String::CreateFormatted("HighScores_row_%i_%s%d", rank, column, tabNumber), page);
    };
    menu->Add<MenuScaleImage>(String::CreateFormatted("HighScores_color_row_%i_s%d", rank, tabNumber), page);
    addCell("Ranking")->SetText(std::to_string(rank));
    return {addCell("name"), addCell("score")};
}

void HighScoreMenu::Destroy() {
    if (ownsMenu) MenuManager::Instance().ReleaseMenu(menu);
    menu = nullptr;
    container = nullptr;
    tabs = {};
    ownsMenu = tabsEnabled = enabled = false;
}

GameMode HighScoreMenu::GetTableMode() const {
    const GameMode current = GameLogic::Instance().GetGameMode();
    if (current == GameMode::Career) return current;
    return useCoopTable ? GameMode::MultiplayerCoop : useFaceOffTable ? GameMode::MultiplayerFaceOff : current;
}

void HighScoreMenu::FillTable(const std::optional<HighScoresData::Entry>& highlight) {
    const HighScoresData& scores = GameData::Instance().GetHighScores(GetTableMode());
    for (int category = 0; category < kRankedCategoryCount; ++category) {
        const Tab& tab = tabs[category];
        tab.title->SetText({});
        if (song >= 0 && song < kMaxSongs) tab.title->SetTextId(kFirstSongText + song);

        const HighScoresData::Table& table = scores.GetTable(static_cast<ControlCategory>(category), song);
        for (size_t i = 0; i < table.size(); ++i) {
            const Row& row = tab.rows[i];
            row.name->SetText(table[i].name);
            row.score->SetText(std::to_string(table[i].score));
            const bool marked = highlight && highlight->name == table[i].name && highlight->score == table[i].score;
            for (MenuText* cell : {row.name, row.score}) cell->SetColors(marked ? kMenuHighlightColor : ColorF::kWhite);
        }
    }
}

void HighScoreMenu::Show(bool show) {
    container->SetVisible(show);
    for (const Tab& tab : tabs) show ? tab.fade->PlayForward(true) : tab.fade->PlayBackward(true);
    SelectTab(GetCurrentPlayersTab(), true);
    if (show) cursorHidden = false;
    if (!ownsMenu) return;

    menu->SetVisible(show);
    if (!show) HideCursor();
}

void HighScoreMenu::HideCursor() {
    if (!MouseCursor::Instance().HasCursor()) return;
    MouseCursor::Instance().Show(false, true);
    cursorHidden = true;
}

void HighScoreMenu::SetSong(const SongDescription& record) {
    SetSongIndex(StringToInt(record.nameTextId) - kFirstSongText);
}

void HighScoreMenu::SelectTab(int index, bool animate) {
    for (int i = 0; i < kRankedCategoryCount; ++i) {
        tabs[i].button->SetSelected(i == index);
        i == index ? tabs[i].fade->PlayForward(!animate) : tabs[i].fade->PlayBackward(!animate);
    }
}

bool HighScoreMenu::CheckContinueInput() {
    // A press on a tab is that tab's.
    if (!enabled || !IsVisible() || !IsActionOn(GameAction::kMenuForward) || menu->IsCursorOverItem()) return false;
    Continue();
    return true;
}

void HighScoreMenu::Continue() {
    // The menu keeps running while the loading screen fades in.
    enabled = false;
    HideCursor();
    menu->ClearFocus();
    ReturnToSongChoice();
}

bool HighScoreMenu::OnMessage(MessageId id, const Variant&) {
    if (!IsVisible()) return false;
    for (int i = 0; i < kRankedCategoryCount; ++i) {
        if (!IsMessage(id, GetTabMessage(i))) continue;
        if (tabsEnabled) SelectTab(i, true);
        return true;
    }
    if (!ownsMenu || !IsMessage(id, kMenuContinueMessage)) return false;
    if (enabled) Continue();
    return true;
}

}  // namespace tavrolo
