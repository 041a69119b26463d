#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/frontend/host/front_end_host.h"
#include "game/menu/items/menu_button.h"
#include "game/menu/menu.h"

namespace tavrolo {

/// A screen that shows one menu for as long as it is current, and that the back key and the back button both leave.
class MenuScreen : public FrontEndScreen {
public:
    void Create() override;
    void Destroy() override;
    void Enter(ScreenId previous) override;
    void Leave(ScreenId next) override;
    /// Leaves the frame's input to the menus as well, back key or not.
    bool HandleInput(float dt) override;
    /// Takes the back message like the back key, and answers it with `consumesBackMessage`.
    bool OnMessage(MessageId id, const Variant& data) override;

protected:
    /// `parent` is where `GoBack` leads unless it is overridden.
    MenuScreen(FrontEndHost& host, const char* menuName, ScreenId parent)
        : FrontEndScreen(host), menuName(menuName), parent(parent) {}

    /// Adds the items. The menu's cast is laid over them afterwards.
    virtual void Build() = 0;
    virtual void GoBack() { host.RequestScreen(parent); }
    /// On the back key, closes the popups or else goes back. True when it did, for screens that then keep the frame's
    /// input from the menus.
    bool HandleBackKey();
    /// What the back message does and answers.
    bool TakeBackMessage();

    /// At the bottom left.
    MenuButton* AddCornerBackButton() { return AddCornerBackButton(*menu); }
    /// Where the screen's own stands, so that a popup's covers it exactly.
    static MenuButton* AddCornerBackButton(Menu& into);
    void AddPulsingOrnament(MenuItem* container = nullptr);
    /// A hidden menu over the screen's own, which is loaded and released with that. Going back closes it first.
    Menu* AddPopup(const char* name);
    /// False when none was open.
    bool ClosePopups();

    /// The manager's, from `Create` to `Destroy`.
    Menu* menu = nullptr;
    ScreenId previousScreen = ScreenId::None;
    /// Whether `Enter` clears the focus and restarts the effects.
    bool resetsOnEnter = true;
    /// Whether `Enter` brings the pointer back. Screens that are only reached from pages with a pointer leave it be.
    bool showsCursorOnEnter = true;
    /// Whether the back message, once handled, ends its delivery through the state. Most screens let it go on.
    bool consumesBackMessage = false;

private:
    std::vector<Menu*> popups;
    const char* menuName;
    ScreenId parent;
};

/// The n of a message called "<prefix>n". Whatever follows the number is ignored.
std::optional<int> GetMessageNumber(MessageId id, std::string_view prefix);

/// A line of text that lights up under the pointer and can be chosen.
MenuText* AddTextChoice(Menu& menu, String name, MenuItem* parent, String action = {});

/// A question with the answers "<name>/continue" and "<name>/cancel", of which the second has the focus.
void AskToConfirm(const char* name, int textId, int noTextId = 14003, int yesTextId = 14002);

/// In the player's language.
String GetMenuText(int textId);

}  // namespace tavrolo
