#pragma once

#include <array>
#include <optional>

#include "engine/data/messages/message_listener.h"
#include "game/menu/effects/menu_fade_effect.h"
#include "game/menu/items/menu_button.h"
#include "game/menu/menu.h"
#include "game/services/save/high_scores_data.h"
#include "game/services/song/song_description.h"

namespace tavrolo {

/// The high scores of one song, with a tab for each control category. Its owner passes every message on.
class HighScoreMenu : NonCopyable {
public:
    /// Opens a hidden menu of its own, from which the player continues to the front end.
    void Build();
    /// Adds its items, hidden, to a menu whose owner loads the cast afterwards. There is no continuing from these.
    void Build(Menu& host);
    /// Releases a menu of its own.
    void Destroy();

    /// The song is the one that the record's name text names.
    void SetSong(const SongDescription& record);
    void SetSongIndex(int index) { song = index; }
    /// Shows the stored tables of the song, and marks the rows that equal `highlight`.
    void FillTable(const std::optional<HighScoresData::Entry>& highlight = {});
    /// Starts on the tab of the current player's controls.
    void Show(bool show);
    bool IsVisible() const { return container && container->IsVisible(); }
    void SelectTab(int index, bool animate);

    /// True when the player continued, which has asked for the switch to the front end.
    bool CheckContinueInput();
    bool OnMessage(MessageId id, const Variant& data);

    /// Outside Career, these pick the tables of another mode than the current one.
    bool useCoopTable = false;
    bool useFaceOffTable = false;
    /// Whether the tabs answer their buttons. A menu of its own starts with them on; a screen turns them on once
    /// there is a table to show.
    bool tabsEnabled = false;

private:
    struct Row {
        MenuText* name = nullptr;
        MenuText* score = nullptr;
    };

    struct Tab {
        MenuButton* button = nullptr;
        MenuFadeEffect* fade = nullptr;
        MenuText* title = nullptr;
        std::array<Row, HighScoresData::kEntryCount> rows;
    };

    void AddTabButton(int index, MenuItem* parent);
    void AddPage(int index, MenuItem* parent);
    Row AddRow(int rank, int tabNumber, MenuItem* page);
    GameMode GetTableMode() const;
    void Continue();
    void HideCursor();

    Menu* menu = nullptr;
    MenuItem* container = nullptr;
    std::array<Tab, kRankedCategoryCount> tabs;
    int song = 0;
    bool ownsMenu = false;
    /// Whether the player may continue from here.
    bool enabled = false;
    /// Set by the last hiding of the pointer, and cleared by showing the menu.
    bool cursorHidden = false;
};

/// Gives the item the quick fade of the high-score screens, at its transparent end.
MenuFadeEffect* AddHighScoreFade(MenuItem& item);

/// Switches to the stage map in Career, and otherwise to the song list.
void ReturnToSongChoice();

}  // namespace tavrolo
