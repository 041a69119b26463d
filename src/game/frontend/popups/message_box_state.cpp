#include "game/frontend/popups/message_box_state.h"

#include "engine/data/messages/message_server.h"
#include "engine/text/text_manager.h"
#include "game/frontend/popups/popup_texts.h"
#include "game/menu/menu_manager.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {
namespace {

enum BoxType { kMessage, kOkayCancel, kSignOut, kBoxTypeCount };

constexpr PopupMenu::Shape kShapes[kBoxTypeCount] = {
    {.name = "MessageBox", .hasHeadline = true, .hasCancel = false},
    {.name = "MessageBoxOkayCancel", .hasHeadline = true, .hasCancel = true},
    {.name = "MessageBoxSignOut", .hasHeadline = true, .hasCancel = false},
};

constexpr int kSignInText = 27026;
constexpr int kOnlineSignInText = 27001;

String Text(int id) {
    return TextManager::Instance().GetText(id);
}

GameStateParameters Describe(BoxType type, const String& name, const String& headline, const String& message,
                             const String& continueText) {
    return GameStateParameters("MessageBoxState")
        .SetString("Name", name)
        .SetInt("Type", type)
        .SetString("HeadlineText", headline)
        .SetString("MessageText", message)
        .SetString("ContinueText", continueText);
}

}  // namespace

void MessageBoxState::CreateMenus() {
    const ScopedLock lock(MenuManager::Instance().GetLock());
    for (const PopupMenu::Shape& shape : kShapes) BuildMenu(shape);
}

void MessageBoxState::BuildMenu(const PopupMenu::Shape& shape) {
    PopupMenu::BuildMenu(shape).box->SetSize(VPoint(640, 480));
}

void MessageBoxState::ReleaseMenus() {
    for (const PopupMenu::Shape& shape : kShapes) MenuManager::Instance().ReleaseMenuByName(shape.name);
}

void MessageBoxState::ShowMessage(const String& name, const String& headline, const String& message,
                                  const String& continueText) {
    RequestPush(Describe(kMessage, name, headline, message, continueText));
}

void MessageBoxState::ShowOkayCancel(const String& name, const String& headline, const String& message,
                                     const String& cancelText, const String& continueText, bool preSelectOkay) {
    RequestPush(Describe(kOkayCancel, name, headline, message, continueText)
                    .SetString("CancelText", cancelText)
                    .SetInt("PreSelectOkay", preSelectOkay));
}

void MessageBoxState::ShowSignOutMessage(const String& name, int messageTextId) {
    RequestPush(Describe(kSignOut, name, {}, Text(messageTextId), Text(kOkayText)));
}

void ShowSignInPrompt(const String& name) {
    MessageBoxState::ShowOkayCancel(name, {}, Text(kSignInText), Text(kNoText), Text(kYesText), true);
}

void ShowOnlineSignInPrompt(const String& name) {
    MessageBoxState::ShowOkayCancel(name, {}, Text(kOnlineSignInText), Text(kNoText), Text(kYesText), true);
}

void MessageBoxState::Init(GameStateParameters& parameters) {
    name = parameters.GetString("Name");
    preSelectOkay = parameters.Has("PreSelectOkay") && parameters.GetInt("PreSelectOkay") != 0;
}

// The host is still running: the menu is its, and the lock keeps it from drawing the menu while it is filled.
void MessageBoxState::Load(GameStateParameters& parameters) {
    const ScopedLock lock(MenuManager::Instance().GetLock());
    type = parameters.GetInt("Type");
    if (type == kOkayCancel) {
        FillOkayCancelMenu(parameters);
    } else if (type == kMessage || type == kSignOut) {
        FillMessageMenu(parameters);
    }
}

void MessageBoxState::FillMessageMenu(GameStateParameters& parameters) {
    if (!popup.Find(kShapes[type].name)) return;
    FillTexts(parameters);
    popup.menu->SetFocus(popup.continueButton);
}

void MessageBoxState::FillOkayCancelMenu(GameStateParameters& parameters) {
    if (!popup.Find(kShapes[kOkayCancel].name)) return;
    FillTexts(parameters);
    popup.cancelButton->SetText(parameters.GetString("CancelText"));
    popup.cancelButton->SetEventAction(MenuEvent::Activated, name + "/cancel_internal");
    popup.menu->SetFocus(preSelectOkay ? popup.continueButton : popup.cancelButton);
}

void MessageBoxState::FillTexts(GameStateParameters& parameters) {
    popup.headline->SetText(parameters.GetString("HeadlineText"));
    popup.message->SetText(parameters.GetString("MessageText"));
    popup.continueButton->SetText(parameters.GetString("ContinueText"));
    popup.continueButton->SetEventAction(MenuEvent::Activated, name + "/continue_internal");
}

// A box without a menu has nothing to answer with, and goes at once.
void MessageBoxState::Start(GameStateParameters&) {
    if (!popup.menu) return RequestPop();
    popup.Show();
    MessageServer::Instance().AddListener(this);
}

void MessageBoxState::Update(float dt) {
    MenuManager::Instance().Update(dt);
    UpdateCameras(dt);
}

bool MessageBoxState::OnMessage(MessageId id, const Variant&) {
    for (const char* answer : {"/continue", "/cancel"}) {
        if (!IsMessage(id, name + answer + "_internal")) continue;

        RequestPop();
        MessageServer::Instance().SendMessage(name + answer);
        MessageServer::Instance().SendMessage(name + "/closed");
    }
    return false;
}

}  // namespace tavrolo
