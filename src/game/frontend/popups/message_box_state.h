#pragma once

#include "engine/data/messages/message_listener.h"
#include "game/frontend/popups/popup_menu.h"
#include "game/services/state/game_state.h"

namespace tavrolo {

/// A modal question or notice. The caller gives the box a name, without blanks or ';', and listens: a press
/// broadcasts "<name>/continue" or "<name>/cancel", then "<name>/closed", and the box pops itself.
///
/// The state below hosts it: that one calls `CreateMenus` in its `Load` and `ReleaseMenus` in its `Exit`, and draws
/// the open menus.
class MessageBoxState : public GameState, public MessageListener {
public:
    static void CreateMenus();
    static void ReleaseMenus();

    static void ShowMessage(const String& name, const String& headline, const String& message,
                            const String& continueText);
    static void ShowOkayCancel(const String& name, const String& headline, const String& message,
                               const String& cancelText, const String& continueText, bool preSelectOkay);
    static void ShowSignOutMessage(const String& name, int messageTextId);

    void Init(GameStateParameters& parameters) override;
    void Load(GameStateParameters& parameters) override;
    void Start(GameStateParameters& parameters) override;
    void Exit() override {
        popup.Hide();
        popup.menu = nullptr;
    }
    void Update(float dt) override;
    void Render() override {}
    bool OnMessage(MessageId id, const Variant& data) override;

    const String& GetName() const { return name; }

private:
    /// One of the three menus, hidden; its box is wider and taller than the save popup's.
    static void BuildMenu(const PopupMenu::Shape& shape);

    void FillMessageMenu(GameStateParameters& parameters);
    void FillOkayCancelMenu(GameStateParameters& parameters);
    void FillTexts(GameStateParameters& parameters);

    String name;
    bool preSelectOkay = false;
    int type = 0;
    PopupMenu popup;  // Its menu is null when there is none of the type.
};

void ShowSignInPrompt(const String& name);
void ShowOnlineSignInPrompt(const String& name);

}  // namespace tavrolo
