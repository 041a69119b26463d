#include "game/frontend/leaderboards/leaderboards_overlay.h"

#include <utility>

#include "engine/data/messages/message_server.h"
#include "engine/text/text_manager.h"
#include "game/menu/items/menu_button.h"
#include "game/menu/menu_input.h"
#include "game/menu/menu_manager.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {
namespace {

constexpr const char* kMenuName = "LeaderboardsMenu";
constexpr int kOverallText = 10000;
constexpr int kFirstSongText = 12000;
constexpr int kPlayerCountText = 29001;
constexpr int kFirstFilterText = 29010;
constexpr int kRankText = 29020;
constexpr int kNameText = 29021;
constexpr int kScoreText = 29022;

constexpr struct {
    const char* name;
    const char* action;
    int text = MenuText::kLiteral;
} kButtons[] = {
    {"Buttons/ChangeView", "leaderboards/changeview", 29030},
    {"Buttons/ChangeFilter", "leaderboards/changefilter", 29031},
    {"Buttons/GameCard", "leaderboards/gamecard", 29032},
    {"Buttons/Back", "leaderboards/bacl", 10007},
    {"Buttons/Previous", "leaderboards/previous"},
    {"Buttons/Next", "leaderboards/next"},
    {"Buttons/ViewLeft", "leaderboards/viewleft"},
    {"Buttons/ViewRight", "leaderboards/viewright"},
};

/// The first that fires is the one that counts.
constexpr struct {
    InputId action;
    void (LeaderboardCursor::*move)();
    bool reloads = false;
} kControls[] = {
    {GameAction::kMenuButtonX, &LeaderboardCursor::ChangeView, true},
    {GameAction::kMenuButtonY, &LeaderboardCursor::ChangeFilter, true},
    {GameAction::kMenuButtonA, nullptr},
    {GameAction::kMenuButtonB, nullptr},
    {GameAction::kMenuButtonLeftShoulder, &LeaderboardCursor::PreviousPage},
    {GameAction::kMenuButtonRightShoulder, &LeaderboardCursor::NextPage},
    {GameAction::kMenuClickUp, &LeaderboardCursor::RowUp},
    {GameAction::kMenuClickDown, &LeaderboardCursor::RowDown},
    {GameAction::kMenuButtonLeftThumb, &LeaderboardCursor::ViewLeft, true},
    {GameAction::kMenuButtonRightThumb, &LeaderboardCursor::ViewRight, true},
};

struct OverlayFlag : Singleton<OverlayFlag> {
    bool open = false;
};

String Text(int id) {
    return TextManager::Instance().GetText(id);
}

}  // namespace

void LeaderboardsOverlay::Open(int board) {
    if (std::exchange(OverlayFlag::Instance().open, true)) return;
    RequestPush(GameStateParameters("LeaderboardsOverlay").SetInt("view", board));
}

LeaderboardsOverlay::LeaderboardsOverlay() {
    MessageServer::Instance().AddListener(this);
}

void LeaderboardsOverlay::Load(GameStateParameters&) {
    unopenedMenu = std::make_unique<Menu>(kMenuName);
    Menu& built = *unopenedMenu;
    built.SetModal(true);

    MenuImage* background = built.Add<MenuImage>();
    background->SetTexture("[CP]/Menu/TexturesXbox/leaderboard_bg.TGA");
    background->SetSize(UVector2({100, 100}, Unit::ParentX));
    title = built.Add<MenuText>("Title");
    filterName = built.Add<MenuText>("Filter");
    tableItem = built.Add("Table");
    playerCount = built.Add<MenuText>("PlayerNum");

    MenuItem* buttons = built.Add("Buttons");
    for (const auto& [name, action, text] : kButtons) {
        MenuScaleButton* button = built.Add<MenuScaleButton>(name, buttons);
        button->SetEventAction(MenuEvent::Pressed, action);
        button->SetTextId(text);
    }
    loadingIcon = built.Add<MenuImage>("loading");
    controllerIcon = built.Add<MenuImage>("typeController");
    matIcon = built.Add<MenuImage>("typeMat");

    built.Load();
    AddTableCell("Rank", 0, 0, Text(kRankText));
    AddTableCell("GameTag", 0, 1, Text(kNameText));
    // One header over all the digits.
    MenuText* scoreHeader = AddTableCell("Score", 0, LeaderboardTable::kFirstDigitColumn, Text(kScoreText));
    scoreHeader->SetSize(
        VPoint(LeaderboardTable::kDigitWidth * LeaderboardTable::kScoreDigits, LeaderboardTable::kRowHeight));
    scoreHeader->SetHorizontalAlign(HorizontalAlign::Right);
    for (int digit = 1; digit < LeaderboardTable::kScoreDigits - 1; ++digit) {
        AddTableCell("Score_" + std::to_string(digit), 0, LeaderboardTable::kFirstDigitColumn + digit, {});
    }

    for (int row = 1; row < LeaderboardTable::kRows; ++row) {
        const std::string number = std::to_string(row);
        AddTableCell("Rank" + number, row, 0, {});
        AddTableCell("GameTag" + number, row, 1, {});
        for (int digit = 0; digit < LeaderboardTable::kScoreDigits; ++digit) {
            AddTableCell("Score" + number + "_" + std::to_string(digit), row,
                         LeaderboardTable::kFirstDigitColumn + digit, {});
        }
    }
}

MenuText* LeaderboardsOverlay::AddTableCell(const std::string& name, int row, int column, const String& text) {
    MenuText* cell = unopenedMenu->Add<MenuText>("Table/" + name, tableItem, false);
    cell->SetText(text);
    cell->SetArea(LeaderboardTable::GetCellArea(row, column));
    cell->SetHorizontalAlign(LeaderboardTable::GetAlignment(column));
    table.SetCell(row, column, cell);
    return cell;
}

void LeaderboardsOverlay::Start(GameStateParameters& parameters) {
    cursor.board = ClampInt(parameters.GetInt("view"), 0, Leaderboards::kBoardCount - 1);
    menu = MenuManager::Instance().PushMenu(std::move(unopenedMenu));
    menu->Reset();
    menu->SetVisible(true);
    RefreshTable();
    SetLoading(true);
}

void LeaderboardsOverlay::Close() {
    OverlayFlag::Instance().open = false;
    RequestPop();
}

// The flag is cleared here too, so that a switch which takes the overlay away does not leave it closed for good.
void LeaderboardsOverlay::Exit() {
    OverlayFlag::Instance().open = false;
    if (!menu) return;
    menu->SetVisible(false);
    MenuManager::Instance().ReleaseMenuByName(kMenuName);
    menu = nullptr;
    tableItem = nullptr;
}

void LeaderboardsOverlay::Update(float dt) {
    MenuManager::Instance().Update(dt);
    UpdateCameras(dt);
    if (loading) {
        RefreshTable();
        SetLoading(false);
    } else {
        HandleInput(dt);
    }
}

bool LeaderboardsOverlay::HandleInput(float) {
    for (const auto& [action, move, reloads] : kControls) {
        if (!IsActionOn(action)) continue;

        if (action == GameAction::kMenuButtonB) Close();
        if (move) (cursor.*move)();
        reloads ? SetLoading(true) : RefreshTable();
        return true;
    }
    return false;
}

void LeaderboardsOverlay::SetLoading(bool on) {
    loading = on;
    tableItem->SetVisible(!on);
    loadingIcon->SetVisible(on);
}

void LeaderboardsOverlay::RefreshTable() {
    const auto [song, controller] = Leaderboards::DecodeBoard(cursor.board);
    title->SetTextId(song == Leaderboards::kOverall ? kOverallText : kFirstSongText + song);
    filterName->SetTextId(kFirstFilterText + cursor.filter);
    controllerIcon->SetVisible(controller);
    matIcon->SetVisible(!controller);
    table.Fill(cursor);

    String count = cursor.ShowsOwnEntry() ? String() : TextManager::Instance().GetText(kPlayerCountText);
    count.ReplaceNoCase("*NUM*", std::to_string(Leaderboards::kRowCount));
    playerCount->SetText(count);
}

}  // namespace tavrolo
