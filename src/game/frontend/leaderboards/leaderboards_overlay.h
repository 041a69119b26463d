#pragma once

#include <memory>

#include "engine/data/messages/message_listener.h"
#include "game/frontend/leaderboards/leaderboard_table.h"
#include "game/services/state/game_state.h"

namespace tavrolo {

/// Shows the leaderboards over the front end, a page at a time. It has a menu of its own, which the state below
/// draws. The buttons on it only name the keys.
class LeaderboardsOverlay : public GameState, public MessageListener {
public:
    LeaderboardsOverlay();

    /// Dropped while the overlay is open.
    static void Open(int board);

    void Init(GameStateParameters&) override {}
    void Load(GameStateParameters& parameters) override;
    void Start(GameStateParameters& parameters) override;
    void Exit() override;
    bool HandleInput(float dt) override;
    void Update(float dt) override;
    void Render() override {}
    /// It hears every message, and acts on none.
    bool OnMessage(MessageId, const Variant&) override { return false; }

    const LeaderboardCursor& GetCursor() const { return cursor; }

private:
    /// A cell of the table, under the item "Table". Returns it.
    MenuText* AddTableCell(const std::string& name, int row, int column, const String& text);
    void Close();
    void SetLoading(bool on);
    void RefreshTable();

    std::unique_ptr<Menu> unopenedMenu;  // From `Load` to `Start`.
    Menu* menu = nullptr;
    MenuText *title = nullptr, *filterName = nullptr, *playerCount = nullptr;
    MenuItem *tableItem = nullptr, *loadingIcon = nullptr, *controllerIcon = nullptr, *matIcon = nullptr;
    LeaderboardTable table;
    LeaderboardCursor cursor;
    bool loading = false;
};

}  // namespace tavrolo
